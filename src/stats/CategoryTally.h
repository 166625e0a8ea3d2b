// Each category's score summed over many finished games, and how many held 0 there (an empty entry
// counts as 0): exact integers, from which the means and zero rates follow.
#pragma once

#include "rules/ScoreSheet.h"
#include "stats/GameStatistics.h"

#include <array>
#include <cstdint>
#include <vector>

namespace SixDiceGame {

struct CategorySums {
    std::int64_t scoreSum = 0;
    std::int64_t zeroCount = 0;
};

class CategoryTally {
public:
    CategoryTally() = default;
    // For a number of games known from the start: each game adds its share (score / games) to the
    // figures as it comes, the sums the balancing report has always printed, digit for digit.
    explicit CategoryTally(std::int64_t knownGames);

    void Add(const ScoreSheet& sheet);
    // Sums kept elsewhere (a history's running totals) taken in for `category`; not with known games.
    void AddSums(ScoreCategory category, const CategorySums& sums);
    // Every category in category order, over `games` finished games; all zero when there is none.
    std::vector<CategoryFigures> Figures(std::int64_t games) const;

private:
    std::array<CategorySums, CATEGORY_COUNT> sums_{};
    std::int64_t knownGames_ = 0; // 0: the figures come from the exact sums
    std::array<CategoryFigures, CATEGORY_COUNT> shares_{};
};

} // namespace SixDiceGame
