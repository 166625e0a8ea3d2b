// Category sums and the figures they give.
#include "stats/CategoryTally.h"

namespace SixDiceGame {
namespace {

std::size_t IndexOf(ScoreCategory category) {
    return static_cast<std::size_t>(static_cast<std::int32_t>(category) - 1);
}

} // namespace

void CategoryTally::Add(const ScoreSheet& sheet) {
    for (const ScoreCategory category : ALL_CATEGORIES) {
        const std::int32_t score = sheet.Scores.at(category).value_or(0);
        AddSums(category, {score, score == 0 ? 1 : 0});
    }
}

void CategoryTally::AddSums(ScoreCategory category, const CategorySums& sums) {
    CategorySums& kept = sums_.at(IndexOf(category));
    kept.scoreSum += sums.scoreSum;
    kept.zeroCount += sums.zeroCount;
}

std::vector<CategoryFigures> CategoryTally::Figures(std::int64_t games) const {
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
