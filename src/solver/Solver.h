// The exact solve: every turn-start state's expected points still to come under optimal play, layer by
// layer from 20 filled categories down to none, on as many threads as asked.
#pragma once

#include "solver/SolvedTable.h"
#include "solver/TurnKernel.h"

#include <functional>
#include <optional>
#include <span>
#include <stop_token>

namespace SixDiceGame::Solver {

struct SolveRequest {
    int threads = 1;
    // Called on the calling thread with the share of the states solved, 0 to 1, now and then.
    std::function<void(double)> progress;
    // Asked to stop, the solve returns nothing as soon as the threads finish the states in hand.
    std::stop_token stop;
    // The fewest filled categories solved: 0 for the whole game, more for an end-game alone.
    int lowestLayer = 0;
    KernelIdeas ideas;
    // When not empty (StateCount() floats), also receives every solved value before rounding.
    std::span<float> floatValues;
};

std::optional<SolvedTable> Solve(const SolveRequest& request);

} // namespace SixDiceGame::Solver
