// The value of a turn's start from the values its entries lead to: three rolls, keeps in between, one
// entry. Many states at once in float lanes for the solver, or one state, for comparing the ideas.
#pragma once

#include "solver/DiceMultisets.h"

#include <array>
#include <span>

namespace SixDiceGame::Solver {

inline constexpr int LANES = 16;

struct alignas(64) LaneValues {
    std::array<float, LANES> lane{};
};

// Which of the kernel's ideas are on; each off switch is the plain way, kept for measuring.
struct KernelIdeas {
    bool skipZeros = true;  // a hand walks only the categories where it scores
    bool runningMax = true; // best keeps by a running maximum over sub-multisets, not a scan of each hand's
};

inline constexpr int ROLLS_PER_TURN = 3;

// successor[o].lane[i]: what state i is worth after entry option o (points not included), or -infinity
// for a filled row. Lanes that share an upper class cost what one state costs, in vector instructions
// chosen for the processor at run time.
void TurnStartValues(std::span<const LaneValues, OPTION_COUNT> successor, LaneValues& out,
                     KernelIdeas ideas = {});

// One state at a time, the same steps in plain floats.
float TurnStartValue(std::span<const float, OPTION_COUNT> successor, KernelIdeas ideas = {});

} // namespace SixDiceGame::Solver
