// The best move in an advisor's answer, and the faces a keep holds: what the hint shows, the review
// weighs against and the auto-player plays.
#pragma once

#include "rules/DiceAnalysis.h"
#include "rules/ScoreCategory.h"
#include "solver/Advisor.h"

#include <optional>
#include <variant>
#include <vector>

namespace SixDiceGame {

// Expected totals closer than this are one value: the table's rounding, not a better move.
inline constexpr double SAME_TOTAL = 1e-6;

// A move of the player: the dice kept for the next roll, or the category entered.
using Move = std::variant<DiceKeep, ScoreCategory>;

struct BestMove {
    Move move;
    double expectedTotal = 0.0;
};

// The best of the ranked keeps and entries; an entry on a tie, and whenever the best keep keeps every
// die (rolling nothing is entering). Nothing when the advice ranks nothing.
std::optional<BestMove> ChooseBestMove(const Advice& advice);

// The faces of `hand` that `keep` holds, in ascending order: keeps of the same faces at other places are
// one move.
std::vector<int> KeptFaces(const DiceKeep& keep, const Hand& hand);

} // namespace SixDiceGame
