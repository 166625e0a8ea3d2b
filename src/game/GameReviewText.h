// The review in words: the game's total loss against the best play, and each costly decision by turn,
// hand, move and loss. The review panel and `sixdice review` say the same.
#pragma once

#include "game/GameReview.h"

#include <string>

namespace SixDiceGame {

std::string ReviewSummaryText(const GameReview& review);
std::string CostlyDecisionText(const ReviewedDecision& decision);

} // namespace SixDiceGame
