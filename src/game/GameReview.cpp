// The review: every decision's loss against the advisor's best move, summed per turn and over the game.
#include "game/GameReview.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace SixDiceGame {
namespace {

// Scores a played game by looking up each choice in the advice for the position it was made in.
// ReviewGame asks the advisor about every decision, takes the best move from that answer, and
// ChosenTotal finds the player's own move in the same answer. The gap between the two is added to
// the game and turn sums, and the largest gaps are picked once all decisions are in. A decision
// lacking either total is skipped entirely.
std::optional<double> ChosenTotal(const Advice& advice, const GameDecision& decision) {
    if (const auto* category = std::get_if<ScoreCategory>(&decision.choice)) {
        const auto entry = std::find_if(advice.entries.begin(), advice.entries.end(),
                                        [&](const EntryChoice& e) { return e.category == *category; });
        return entry == advice.entries.end() ? std::nullopt : std::optional(entry->expectedTotal);
    }
    const Hand& hand = decision.before.lastDiceValues;
    const std::vector<int> chosen = KeptFaces(std::get<DiceKeep>(decision.choice), hand);
    // Keeps are matched by the faces they leave, not by which dice they name: with two 3s in the
    // hand, keeping either one alone finds the same entry.
    const auto keep = std::find_if(advice.keeps.begin(), advice.keeps.end(),
                                   [&](const KeepChoice& k) { return KeptFaces(k.keep, hand) == chosen; });
    return keep == advice.keeps.end() ? std::nullopt : std::optional(keep->expectedTotal);
}

} // namespace

GameReview ReviewGame(const Advisor& advisor, std::span<const GameDecision> decisions) {
    GameReview review;
    for (const GameDecision& decision : decisions) {
        const Advice advice = advisor.Advise(decision.before);
        const std::optional<BestMove> best = ChooseBestMove(advice);
        const std::optional<double> chosen = ChosenTotal(advice, decision);
        if (!best || !chosen) {
            continue;
        }
        // One estimated answer makes the whole review inexact; skipped decisions have no say, and
        // an empty review stays exact.
        review.exact = review.exact && advice.exact;
        // What rounding of the totals leaves is no loss.
        const double difference = best->expectedTotal - *chosen;
        // Small or negative differences become exactly 0.0, which the comparison with 0.0 below
        // relies on.
        const double loss = difference > SAME_TOTAL ? difference : 0.0;
        review.decisions.push_back({decision.before.turn, decision.before.lastDiceValues, decision.choice,
                                    *chosen, best->expectedTotal, loss});
        review.totalLoss += loss;
        // A negative turn wraps to a huge value and fails the upper bound, so it cannot index the
        // array. Its loss still counts in totalLoss.
        const auto turn = static_cast<std::size_t>(decision.before.turn);
        if (turn >= 1 && turn <= GameReview::TURNS) {
            review.lossPerTurn[turn - 1] += loss;
        }
    }
    // Indexes are sorted instead of the decisions, which must stay in game order. Losses of 0,
    // 2.5, 0, 4, 2.5 give costliest 3, 1, 4.
    std::vector<std::size_t> order(review.decisions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable: of equal losses, the earlier decision comes first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return review.decisions[a].loss > review.decisions[b].loss;
    });
    for (std::size_t index : order) {
        // Losses descend here, so the first zero means no later one lost anything.
        if (review.costliest.size() == GameReview::COSTLIEST_SHOWN || review.decisions[index].loss == 0.0) {
            break;
        }
        review.costliest.push_back(index);
    }
    return review;
}

} // namespace SixDiceGame
