// Score sheet bookkeeping, bonus settlement and completeness.
#include "rules/ScoreSheet.h"

#include <algorithm>
#include <limits>

namespace SixDiceGame {

// Keeps the scores in a map from category to optional score, where an empty optional means open,
// and works out each sum from that map on request, so no cached figure can go stale. SetScore
// writes an entry, and SettleBonus then turns the upper subtotal into an ordinary Bonus entry. It
// has to run after a score is written and before the total is read, or the total lacks the bonus.
ScoreSheet::ScoreSheet() {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        Scores.emplace(cat, std::nullopt);
    }
}

// A key missing from the map counts as open, like one without a value. A score of 0 counts as
// filled.
bool ScoreSheet::IsCategoryFilled(ScoreCategory cat) const {
    const auto found = Scores.find(cat);
    return found != Scores.end() && found->second.has_value();
}

void ScoreSheet::SetScore(ScoreCategory cat, std::int32_t score) {
    Scores[cat] = score;
}

std::int32_t ScoreSheet::GetFilledCount() const {
    std::int32_t filled = 0;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        filled += IsCategoryFilled(cat) ? 1 : 0;
    }
    return filled;
}

std::int32_t ScoreSheet::GetSubtotalUpper() const {
    std::int32_t subtotal = 0;
    for (const auto& [cat, score] : Scores) {
        if (IsUpperCategory(cat) && score) {
            subtotal += *score;
        }
    }
    return subtotal;
}

// Judged from the subtotal and not from the Bonus entry, so it can be true before SettleBonus has
// written anything.
bool ScoreSheet::HasBonus() const {
    return GetSubtotalUpper() >= UPPER_BONUS_THRESHOLD;
}

std::int32_t ScoreSheet::GetBonusScore() const {
    return HasBonus() ? UPPER_BONUS_SCORE : 0;
}

std::int32_t ScoreSheet::GetTotalScore() const {
    std::int32_t total = 0;
    for (const auto& [cat, score] : Scores) {
        total += score.value_or(0);
    }
    return total;
}

std::int32_t ScoreSheet::GetLowestNonZeroScore() const {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    // Stays 0 unless a positive score turns up, so the starting maximum never leaks out.
    std::int32_t result = 0;
    for (const auto& [cat, score] : Scores) {
        if (score && *score > 0 && *score < lowest) {
            lowest = *score;
            result = lowest;
        }
    }
    return result;
}

bool ScoreSheet::IsUpperSectionFilled() const {
    return std::all_of(ALL_CATEGORIES.begin(), ALL_CATEGORIES.end(),
                       [&](ScoreCategory cat) { return !IsUpperCategory(cat) || IsCategoryFilled(cat); });
}

std::optional<std::int32_t> ScoreSheet::SettleBonus() {
    // A filled Bonus is never settled again. Scores of 30, 20 and 16 in Sixes, Fives and Fours
    // make 66, so 80 is written with the other rows still open; 60 writes 0, but only once all six
    // are filled.
    if (IsCategoryFilled(ScoreCategory::Bonus) || !(HasBonus() || IsUpperSectionFilled())) {
        return std::nullopt;
    }
    const std::int32_t value = GetBonusScore();
    SetScore(ScoreCategory::Bonus, value);
    return value;
}

bool ScoreSheet::IsComplete(std::span<const ScoreCategory> inPlay) const {
    return std::all_of(inPlay.begin(), inPlay.end(), [&](ScoreCategory cat) {
        return cat == ScoreCategory::Bonus || IsCategoryFilled(cat);
    });
}

} // namespace SixDiceGame
