// One moment of a turn worked out in double precision for the advisors: each hand's best entry and, with
// rolls left, each keep's value, from the values the entries lead to.
#pragma once

#include "solver/DiceMultisets.h"

#include <array>
#include <span>

namespace SixDiceGame::Solver {

class TurnAnalysis {
public:
    // successor: as for the kernel (-infinity for a filled row); factor multiplies this turn's points (2
    // while a double waits); rollsLeft: the rolls the turn still has after the hand on the table.
    TurnAnalysis(std::span<const double, OPTION_COUNT> successor, double factor, int rollsLeft);

    // The hand's best entry: points and what follows (a hand is 0..HAND_COUNT-1).
    double BestEntry(int hand) const { return entries_[static_cast<std::size_t>(hand)]; }
    // Keeping these dice and rolling the rest, then playing on best; needs a roll left.
    double KeepValue(int keep) const { return keep_[static_cast<std::size_t>(keep)]; }

private:
    std::array<double, HAND_COUNT> entries_{};
    std::array<double, KEEP_COUNT> keep_{};
};

} // namespace SixDiceGame::Solver
