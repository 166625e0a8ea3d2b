// The 22 score categories of the sheet and their display names in Chinese and English.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SixDiceGame {

enum class ScoreCategory : std::int32_t {
    Ones = 1,
    Twos = 2,
    Threes = 3,
    Fours = 4,
    Fives = 5,
    Sixes = 6,
    Bonus = 7,
    ThreeOfAKind = 8,
    FourOfAKind = 9,
    FiveOfAKind = 10,
    SixOfAKind = 11,
    ThreeWithTwo = 12,
    FourWithTwo = 13,
    Airplane = 14,
    ThreePairs = 15,
    ContinuousThreePairs = 16,
    DoubleThreeOfAKind = 17,
    SmallStraight = 18,
    BigStraight = 19,
    FullStraight = 20,
    DiceDao = 21,
    Stew = 22,
};

inline constexpr std::int32_t CATEGORY_COUNT = 22;

// Every category in ascending value: the one order in which all categories are walked.
inline constexpr std::array<ScoreCategory, CATEGORY_COUNT> ALL_CATEGORIES = [] {
    std::array<ScoreCategory, CATEGORY_COUNT> all{};
    for (std::int32_t i = 0; i < CATEGORY_COUNT; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<ScoreCategory>(i + 1);
    }
    return all;
}();

constexpr bool IsValidCategory(ScoreCategory cat) {
    const auto value = static_cast<std::int32_t>(cat);
    return value >= 1 && value <= CATEGORY_COUNT;
}

constexpr bool IsUpperCategory(ScoreCategory cat) {
    const auto value = static_cast<std::int32_t>(cat);
    return value >= 1 && value <= 6;
}

// Display names; a value outside 1..22 reads as its decimal number.
std::string CategoryToChinese(ScoreCategory cat);
std::string CategoryToEnglish(ScoreCategory cat);

// The enumerator's own name ("ThreeOfAKind"), for tools and logs; a decimal number outside 1..22.
std::string CategoryEnumeratorName(ScoreCategory cat);

// Finds a category by enumerator name, Chinese or English display name, or its number 1..22.
std::optional<ScoreCategory> ParseCategory(std::string_view text);

} // namespace SixDiceGame
