// Which dice each category highlights, written with [d] for a coloured die and [ddd] for one span.
#include "rules/ComboHighlight.h"

#include "rules/CategoryCombos.h"

#include <gtest/gtest.h>

using namespace SixDiceGame;
using C = ScoreCategory;

namespace {

// Rewrites the markup in brackets so that expectations stay readable.
std::string Brackets(std::string text) {
    // Works on the opening and closing tags in turn, using the same constants as the formatter. A
    // coloured 2 thus becomes [2], whatever text the tags hold.
    for (const auto& [tag, mark] : {std::pair{HIGHLIGHT_OPEN, "["}, std::pair{HIGHLIGHT_CLOSE, "]"}}) {
        // Each search starts again from the front of the changed text. It ends because a
        // one-character bracket cannot contain a tag, so every replacement leaves one tag fewer.
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) {
            text.replace(at, tag.size(), mark);
        }
    }
    return text;
}

// The expected text keeps the dice in the order of the hand, which need not be sorted: the Stew
// row has its 5 last.
struct HighlightCase {
    ScoreCategory cat;
    Combo hand;
    std::string expected;
};

} // namespace

TEST(FormatComboColored, HighlightsTheDiceOfTheCombination) {
    // ThreeOfAKind colours every die of the repeated value, even four or six of them, while
    // FourOfAKind stops after four. ThreeWithTwo takes exactly three and two, so 222555 leaves the
    // last 5 plain. A straight colours the first die of each value in its run, and 1 to 6 counts
    // as the small straight 1-2-3-4. The last rows have nothing to colour: Bonus, a number outside
    // the categories, and a hand that misses its pattern.
    const std::vector<HighlightCase> cases = {
        {C::Twos, {1, 1, 1, 1, 1, 2}, "11111[2]"},
        {C::Sixes, {1, 2, 3, 4, 5, 6}, "12345[6]"},
        {C::Ones, {2, 3, 4, 5, 6, 6}, "234566"},
        {C::ThreeOfAKind, {3, 3, 3, 5, 5, 5}, "[3][3][3]555"},
        {C::ThreeOfAKind, {2, 2, 2, 2, 2, 2}, "[2][2][2][2][2][2]"},
        {C::ThreeOfAKind, {1, 2, 4, 4, 4, 4}, "12[4][4][4][4]"},
        {C::FourOfAKind, {1, 1, 1, 1, 1, 1}, "[1][1][1][1]11"},
        {C::FiveOfAKind, {3, 4, 4, 4, 4, 4}, "3[4][4][4][4][4]"},
        {C::ThreeWithTwo, {1, 1, 1, 1, 2, 2}, "[1][1][1]1[2][2]"},
        {C::ThreeWithTwo, {2, 2, 2, 5, 5, 5}, "[2][2][2][5][5]5"},
        {C::ThreeWithTwo, {1, 2, 2, 3, 3, 3}, "1[2][2][3][3][3]"},
        {C::FourWithTwo, {3, 3, 3, 3, 5, 5}, "[3][3][3][3][5][5]"},
        {C::Airplane, {2, 3, 3, 3, 3, 4}, "[2][3][3][3][3][4]"},
        {C::ThreePairs, {1, 1, 3, 3, 6, 6}, "[1][1][3][3][6][6]"},
        {C::ContinuousThreePairs, {2, 2, 3, 3, 4, 4}, "[2][2][3][3][4][4]"},
        {C::DoubleThreeOfAKind, {1, 1, 1, 6, 6, 6}, "[1][1][1][6][6][6]"},
        {C::SmallStraight, {1, 2, 3, 4, 5, 6}, "[1][2][3][4]56"},
        {C::SmallStraight, {1, 1, 1, 2, 3, 4}, "[1]11[2][3][4]"},
        {C::SmallStraight, {1, 3, 4, 5, 6, 6}, "1[3][4][5][6]6"},
        {C::BigStraight, {1, 1, 2, 3, 4, 5}, "[1]1[2][3][4][5]"},
        {C::SixOfAKind, {5, 5, 5, 5, 5, 5}, "[555555]"},
        {C::FullStraight, {1, 2, 3, 4, 5, 6}, "[123456]"},
        {C::DiceDao, {1, 1, 2, 4, 5, 6}, "[112456]"},
        {C::Stew, {6, 6, 6, 6, 6, 5}, "[666665]"},
        {C::Bonus, {1, 2, 3, 4, 5, 6}, "123456"},
        {ScoreCategory{23}, {1, 1, 1, 1, 1, 1}, "111111"},
        {C::FourOfAKind, {1, 1, 2, 2, 3, 3}, "112233"},
    };
    for (const HighlightCase& c : cases) {
        // The expected text is part of the trace because several rows share a category.
        SCOPED_TRACE(CategoryEnumeratorName(c.cat) + " " + c.expected);
        EXPECT_EQ(Brackets(FormatComboColored(c.cat, c.hand)), c.expected);
    }
}

TEST(FormatComboColored, WholeHandIsOneSpanOfRawMarkup) {
    // The literal tags are spelled out here on purpose. The table above goes through Brackets,
    // which follows the constants, so it would still pass if their text changed.
    EXPECT_EQ(FormatComboColored(C::FullStraight, Combo{1, 2, 3, 4, 5, 6}), "<color=#E53935>123456</color>");
    // Two dice are enough for the formatter. Only the matching die is wrapped, and the plain one
    // stays outside the span.
    EXPECT_EQ(FormatComboColored(C::Twos, Combo{1, 2}), "1<color=#E53935>2</color>");
}
