// Category sums and the figures they give.
#include "stats/CategoryTally.h"

#include <cassert>

namespace SixDiceGame {
namespace {

// Keeps integer sums for each category and, when the number of games is given up front,
// floating-point shares beside them. Add feeds the sums and, in that case, the shares; AddSums
// feeds the sums alone. Figures then either returns the shares as they stand or divides the sums
// by the number of games.
std::size_t IndexOf(ScoreCategory category) {
    return static_cast<std::size_t>(static_cast<std::int32_t>(category) - 1);
}

} // namespace

CategoryTally::CategoryTally(std::int64_t knownGames) : knownGames_(knownGames) {
    assert(knownGames > 0 && "a tally of known games needs at least one");
    for (const ScoreCategory category : ALL_CATEGORIES) {
        shares_[IndexOf(category)].category = category;
    }
}

void CategoryTally::Add(const ScoreSheet& sheet) {
    const double n = static_cast<double>(knownGames_);
    for (const ScoreCategory category : ALL_CATEGORIES) {
        const std::int32_t score = sheet.Scores.at(category).value_or(0);
        CategorySums& sums = sums_[IndexOf(category)];
        sums.scoreSum += score;
        sums.zeroCount += score == 0 ? 1 : 0;
        // Also keeps the divisions below from dividing by zero.
        if (knownGames_ > 0) {
            CategoryFigures& share = shares_[IndexOf(category)];
            // With 4 known games a score of 20 adds 5 to the mean, and a 0 adds 0.25 to the zero
            // rate, so the figures are complete only after the fourth sheet.
            share.mean += score / n;
            share.zeroRate += score == 0 ? 1.0 / n : 0.0;
        }
    }
}

void CategoryTally::AddSums(ScoreCategory category, const CategorySums& sums) {
    assert(knownGames_ == 0 && "sums from elsewhere have no shares to add; use a tally without known games");
    // The checked at() throws for a category outside the array.
    CategorySums& kept = sums_.at(IndexOf(category));
    kept.scoreSum += sums.scoreSum;
    kept.zeroCount += sums.zeroCount;
}

std::vector<CategoryFigures> CategoryTally::Figures(std::int64_t games) const {
    if (knownGames_ > 0) {
        assert(games == knownGames_ && "the figures of known games need every one of them added");
        return {shares_.begin(), shares_.end()};
    }
    std::vector<CategoryFigures> figures;
    const double n = static_cast<double>(games);
    for (const ScoreCategory category : ALL_CATEGORIES) {
        const CategorySums& sums = sums_[IndexOf(category)];
        figures.push_back({category, games > 0 ? static_cast<double>(sums.scoreSum) / n : 0.0,
                           games > 0 ? static_cast<double>(sums.zeroCount) / n : 0.0});
    }
    return figures;
}

} // namespace SixDiceGame
