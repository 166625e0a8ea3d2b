// A finished game looked back on: what each of the player's decisions cost in expected final total
// against the best move in the same situation, their sum, the costliest three, and the loss per turn.
#pragma once

#include "game/BestMove.h"
#include "rules/GameState.h"
#include "rules/ScoreCategory.h"
#include "solver/Advisor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace SixDiceGame {

// One decision of a game: the situation it was made in (the hand on the table, the rolls spent) and
// what the player did.
struct GameDecision {
    GameState before;
    Move choice;
};

struct ReviewedDecision {
    std::int32_t turn = 0;
    Hand hand; // the hand on the table when it was made
    Move choice;
    double chosenTotal = 0.0; // the expected final total the choice led to
    double bestTotal = 0.0;   // the best move's
    double loss = 0.0;        // bestTotal - chosenTotal, never below 0
};

struct GameReview {
    static constexpr std::size_t COSTLIEST_SHOWN = 3;
    static constexpr std::size_t TURNS = 21;

    bool exact = true; // false when any answer came from the one-turn estimate
    // The decisions the advisor ranked, in game order; one it did not rank is left out.
    std::vector<ReviewedDecision> decisions;
    double totalLoss = 0.0;
    std::array<double, TURNS> lossPerTurn{}; // turn 1 first
    // Indexes into `decisions` of the costliest ones that lost anything, costliest first.
    std::vector<std::size_t> costliest;
};

GameReview ReviewGame(const Advisor& advisor, std::span<const GameDecision> decisions);

} // namespace SixDiceGame
