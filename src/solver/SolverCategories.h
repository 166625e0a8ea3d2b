// The 21 categories a player enters, numbered 0..20 for the solver: Ones..Sixes, then ThreeOfAKind..Stew.
#pragma once

#include "rules/ScoreCategory.h"

namespace SixDiceGame::Solver {

inline constexpr int ENTERED_CATEGORIES = 21;
inline constexpr int UPPER_CATEGORIES = 6;
inline constexpr int LOWER_CATEGORIES = 15;
// Lower bits 13 and 14: DiceDao and Stew, scored alike.
inline constexpr int FIRST_SUM_LOWER_BIT = 13;

constexpr ScoreCategory CategoryOfIndex(int index) {
    return static_cast<ScoreCategory>(index < UPPER_CATEGORIES ? index + 1 : index + 2);
}

// -1 for the Bonus, which nobody enters.
constexpr int IndexOfCategory(ScoreCategory category) {
    const auto value = static_cast<int>(category);
    return value <= 6 ? value - 1 : (value == 7 ? -1 : value - 2);
}

} // namespace SixDiceGame::Solver
