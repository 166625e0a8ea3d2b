// Display-name table of the score categories and lookups by name.
#include "rules/ScoreCategory.h"

#include <charconv>

namespace SixDiceGame {
namespace {

// Turns a category into text and text back into a category, both over one constant table. A
// category's row is its numeric value less one, so rows must stay in enumerator order. The name
// functions differ only in the column they hand to a shared helper, which checks the range before
// indexing. Parsing compares against the same rows and then tries a number.
struct CategoryNames {
    std::string_view enumerator;
    std::string_view chinese;
    std::string_view english;
};

// Indexed by value - 1.
constexpr std::array<CategoryNames, CATEGORY_COUNT> NAMES{{
    {"Ones", "一点", "Ones"},
    {"Twos", "二点", "Twos"},
    {"Threes", "三点", "Threes"},
    {"Fours", "四点", "Fours"},
    {"Fives", "五点", "Fives"},
    {"Sixes", "六点", "Sixes"},
    {"Bonus", "大满贯", "Bonus"},
    {"ThreeOfAKind", "三条", "Three of a Kind"},
    {"FourOfAKind", "四条", "Four of a Kind"},
    {"FiveOfAKind", "五条", "Five of a Kind"},
    {"SixOfAKind", "豹子", "Six of a Kind"},
    {"ThreeWithTwo", "三带二", "Three With Two"},
    {"FourWithTwo", "四带二", "Four With Two"},
    {"Airplane", "飞机", "Airplane"},
    {"ThreePairs", "三对", "Three Pairs"},
    {"ContinuousThreePairs", "三连对", "Continuous Three Pairs"},
    {"DoubleThreeOfAKind", "双三条", "Double Three of a Kind"},
    {"SmallStraight", "小顺子", "Small Straight"},
    {"BigStraight", "大顺子", "Big Straight"},
    {"FullStraight", "全顺子", "Full Straight"},
    {"DiceDao", "骰骰骰", "Dice Dao"},
    {"Stew", "铁锅炖", "Stew"},
}};

// The pointer to member picks the column, so one range check covers the three names. Without it,
// value 0 would wrap to a huge index after the subtraction. ThreeOfAKind, value 8, reads row 7,
// while value 23 comes back as "23".
std::string NameOrNumber(ScoreCategory cat, std::string_view CategoryNames::*field) {
    if (!IsValidCategory(cat)) {
        return std::to_string(static_cast<std::int32_t>(cat));
    }
    return std::string(NAMES[static_cast<std::size_t>(cat) - 1].*field);
}

} // namespace

std::string CategoryToChinese(ScoreCategory cat) {
    return NameOrNumber(cat, &CategoryNames::chinese);
}

std::string CategoryToEnglish(ScoreCategory cat) {
    return NameOrNumber(cat, &CategoryNames::english);
}

std::string CategoryEnumeratorName(ScoreCategory cat) {
    return NameOrNumber(cat, &CategoryNames::enumerator);
}

std::optional<ScoreCategory> ParseCategory(std::string_view text) {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        const CategoryNames& names = NAMES[static_cast<std::size_t>(cat) - 1];
        // Names must match exactly, letter case and spaces included.
        if (text == names.enumerator || text == names.chinese || text == names.english) {
            return cat;
        }
    }
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "8" gives ThreeOfAKind, "8x" stops before the end, "23" fails the range check, and empty or
    // overflowing text sets the error.
    if (error == std::errc{} && end == text.data() + text.size() && IsValidCategory(ScoreCategory{number})) {
        return ScoreCategory{number};
    }
    return std::nullopt;
}

} // namespace SixDiceGame
