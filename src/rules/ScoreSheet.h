// One game's score sheet: which categories are filled, with what score, and the sums derived from it.
#pragma once

#include "rules/ScoreCategory.h"

#include <cstdint>
#include <map>
#include <optional>

namespace SixDiceGame {

class ScoreSheet {
public:
    static constexpr std::int32_t UPPER_BONUS_THRESHOLD = 63;
    static constexpr std::int32_t UPPER_BONUS_SCORE = 80;

    // All 22 categories present and empty.
    ScoreSheet();

    bool IsCategoryFilled(ScoreCategory cat) const;
    // Overwrites whatever the entry held; the caller only writes open categories.
    void SetScore(ScoreCategory cat, std::int32_t score);
    std::int32_t GetFilledCount() const;
    std::int32_t GetSubtotalUpper() const;
    bool HasBonus() const;
    std::int32_t GetBonusScore() const;
    // Every filled entry, Bonus included: the bonus reaches the total only through its entry.
    std::int32_t GetTotalScore() const;
    // The smallest filled score above 0, or 0 when there is none.
    std::int32_t GetLowestNonZeroScore() const;

    // A filled entry may hold 0: a sacrificed category.
    std::map<ScoreCategory, std::optional<std::int32_t>> Scores;
};

} // namespace SixDiceGame
