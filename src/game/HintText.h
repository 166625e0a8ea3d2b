// What the hint says, from the advisor's answer: the best move for the hand on the table, and what any
// one entry costs against it. Plain text, so that it is the same on every screen and in tests.
#pragma once

#include "game/BestMove.h"
#include "rules/DiceAnalysis.h"
#include "rules/ScoreCategory.h"
#include "solver/Advisor.h"

#include <optional>
#include <string>

namespace SixDiceGame {

// A move in words: the faces kept (or that all six are rolled again), or the category entered.
std::string MoveText(const Move& move, const Hand& hand);
// The hint's first line for an estimate: which advice it is, and how far the exact solve has come.
std::string EstimateNote(std::optional<double> solveProgress);
// The hint: the best move (the dice to keep by their faces, or the category) with its expected final
// total, after the estimate's note when the advice is not exact.
std::string BestMoveText(const Advice& advice, const Hand& hand, std::optional<double> solveProgress);
// A tapped category's expected final total and what it costs against the best move.
std::string EntryCostText(const Advice& advice, ScoreCategory category);
// Said under a tapped category's cost: a second tap enters it.
inline constexpr const char* TAP_AGAIN_TO_ENTER = "再点一次即记入";
// The hint before the hand has been rolled.
inline constexpr const char* ROLL_FIRST_TEXT = "先投掷骰子，再看提示";

} // namespace SixDiceGame
