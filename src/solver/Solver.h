// The exact solve: every turn-start state's expected points still to come under optimal play, layer by
// layer from 20 filled categories down to none, on as many threads as asked.
#pragma once

#include "solver/SolvedTable.h"
#include "solver/TurnKernel.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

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
    // When not empty (StateCount() floats, in table order), also receives every solved value unrounded.
    std::span<float> floatValues;
};

// Hands each layer to `sink` as it is done; returns the expected final total from an empty sheet (0 when
// the solve stops short of it), or nothing when asked to stop.
std::optional<double> Solve(const SolveRequest& request, TableSink& sink);

// What the game calls at start-up: the table at `path` when its header fits these rules, else a solve
// written there (atomically) and then mapped. `problem` says why the file was not taken as it was.
struct ReadyTable {
    std::optional<SolvedTable> table; // nothing only when stopped, or when the solve could not be saved
    bool solved = false;
    std::string problem;
};
ReadyTable LoadOrSolve(const std::filesystem::path& path, const SolveRequest& request);

// The whole table in memory (for tests and small solves; a full one holds the table and two layers).
std::optional<SolvedTable> SolveInMemory(const SolveRequest& request);

} // namespace SixDiceGame::Solver
