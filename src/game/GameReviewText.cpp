// The review's sentences.
#include "game/GameReviewText.h"

#include "game/HintText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace SixDiceGame {

std::string ReviewSummaryText(const GameReview& review) {
    const std::string estimate = review.exact ? "" : "（估算）";
    if (review.totalLoss == 0.0) {
        return "每一步都是最佳打法" + estimate;
    }
    return fmt::format("与最佳打法相比，本局共少 {:.1f} 分{}", review.totalLoss, estimate);
}

std::string CostlyDecisionText(const ReviewedDecision& decision) {
    // The hand as one run of digits: a short line, read at a glance.
    return fmt::format("第 {} 回合（{}）：{}，少 {:.1f} 分", decision.turn, fmt::join(decision.hand, ""),
                       MoveText(decision.choice, decision.hand), decision.loss);
}

} // namespace SixDiceGame
