// One game's score sheet: which categories are filled, with what score, the sums derived from it, the
// bonus it settles by itself and whether it is complete.
#pragma once

#include "rules/ScoreCategory.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>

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

    // Ones to Sixes are all filled.
    bool IsUpperSectionFilled() const;
    // Writes the Bonus entry once it is due: UPPER_BONUS_SCORE as soon as the upper subtotal reaches the
    // threshold, 0 once the upper section is filled below it. Returns the value written by this call;
    // nothing when Bonus was filled already or is not due yet. Call it after every entry.
    std::optional<std::int32_t> SettleBonus();
    // Every category among `inPlay` that the player enters is filled; Bonus, which settles itself, is
    // passed over. True over no category at all.
    bool IsComplete(std::span<const ScoreCategory> inPlay = ALL_CATEGORIES) const;

    friend bool operator==(const ScoreSheet&, const ScoreSheet&) = default;

    // A filled entry may hold 0: a sacrificed category.
    std::map<ScoreCategory, std::optional<std::int32_t>> Scores;
};

} // namespace SixDiceGame
