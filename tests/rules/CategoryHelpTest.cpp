// The line structure of the category introductions.
#include "rules/CategoryHelp.h"

#include "rules/ComboHighlight.h"

#include "AllocationCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace SixDiceGame;
using C = ScoreCategory;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// Splits at each newline and keeps empty pieces, so n newlines give n + 1 elements: "a\n\nb"
// becomes "a", "", "b". Empty text gives one empty line, so the result has at least one element
// and back() can be called on it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // What follows the last newline is added even when it is empty. After a final newline start
    // equals text.size(), which substr accepts, so a stray trailing newline shows up as an extra
    // "" line.
    lines.push_back(text.substr(start));
    return lines;
}

// Takes a run of digits rather than one die, because some categories mark the whole hand with one
// span and others mark die by die.
std::string Span(const std::string& digits) {
    return std::string(HIGHLIGHT_OPEN) + digits + std::string(HIGHLIGHT_CLOSE);
}

} // namespace

TEST(CategoryIntroduction, BonusIsItsRuleTextAlone) {
    EXPECT_EQ(GetCategoryIntroduction(C::Bonus),
              "Bonus｜基础满贯：上方六项总分≥63，额外 +80分（累积奖励，不列单手组合）");
}

TEST(CategoryIntroduction, FullStraightHasFourLines) {
    EXPECT_THAT(Lines(GetCategoryIntroduction(C::FullStraight)),
                ElementsAre("顺子组合｜全顺子：1-2-3-4-5-6 完整序列，得85分", "牌型模式：ABCDEF (6连号)",
                            "满足组合（共 1 组）：", Span("123456")));
}

TEST(CategoryIntroduction, ShortListsShowEveryHandWithoutEllipsis) {
    for (ScoreCategory cat : {C::Airplane, C::ContinuousThreePairs}) {
        const std::vector<std::string> lines = Lines(GetCategoryIntroduction(cat));
        // Seven lines are the rule text, the pattern, the count and four hands. The assertion
        // stops the test here because the indexing below would read past a shorter list.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[2], "满足组合（共 4 组）：");
        EXPECT_NE(lines.back(), "......");
    }
    EXPECT_EQ(Lines(GetCategoryIntroduction(C::Airplane))[1], "牌型模式：AAAAB C (4个相同 + 1个相邻数)");
}

TEST(CategoryIntroduction, LongListsShowFiveRarestThenEllipsis) {
    EXPECT_THAT(Lines(GetCategoryIntroduction(C::SixOfAKind)),
                ElementsAre("同点组合｜豹子：6 颗点数完全相同，得120分", "牌型模式：AAAAAA (6个相同)",
                            "满足组合（共 6 组，仅列出前 5 组）：", Span("111111"), Span("222222"),
                            Span("333333"), Span("444444"), Span("555555"), "......"));

    const std::vector<std::string> ones = Lines(GetCategoryIntroduction(C::Ones));
    // A hand counts when it holds at least one 1. The other five dice are then free, and five dice
    // of six faces have C(10,5) = 252 combinations when order is ignored.
    EXPECT_EQ(ones[2], "满足组合（共 252 组，仅列出前 5 组）：");
    const std::string one = Span("1");
    // Each scoring die has its own span, unlike the six-of-a-kind lines above, where one span
    // covers the hand.
    EXPECT_EQ(ones[3], one + one + one + one + one + one);
    EXPECT_EQ(ones[4], one + one + one + one + one + "2");
    EXPECT_EQ(ones[7], one + one + one + one + one + "5");
    EXPECT_EQ(ones.size(), 9u);

    for (ScoreCategory cat : {C::DiceDao, C::Stew}) {
        // Both categories accept any hand, and six dice of six faces have C(11,6) = 462
        // combinations when order is ignored.
        EXPECT_EQ(Lines(GetCategoryIntroduction(cat))[2], "满足组合（共 462 组，仅列出前 5 组）：");
    }
}

TEST(CategoryIntroduction, UnknownCategoryHasEmptyRuleAndPatternAndNoHands) {
    // The count line keeps its newline although no hand follows, so the text ends in an empty
    // line.
    EXPECT_EQ(GetCategoryIntroduction(ScoreCategory{23}), "\n牌型模式：\n满足组合（共 0 组）：\n");
}

TEST(CategoryIntroduction, EveryCategoryStartsWithItsRuleText) {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        // An empty string is a prefix of every text, so without this check the StartsWith below
        // would pass for a category that has no rule text.
        EXPECT_FALSE(GetCategoryRuleText(cat).empty());
        EXPECT_THAT(GetCategoryIntroduction(cat), StartsWith(GetCategoryRuleText(cat)));
    }
    EXPECT_EQ(GetCategoryPattern(C::Bonus), "");
}

// The texts are built once: asking again costs one copy of the text, not 462 analysed hands.
TEST(CategoryIntroduction, AskingAgainOnlyCopiesTheText) {
    // The first call stays outside the counted stretch, so that building the texts is not charged
    // to the second call.
    const std::string first = GetCategoryIntroduction(C::SmallStraight);
    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    const std::string again = GetCategoryIntroduction(C::SmallStraight);
    // Counting ends before the expectations, whose own allocations would otherwise be added to the
    // result.
    testutil::CountAllocations(false);
    EXPECT_EQ(testutil::AllocationCount() - before, 1u);
    EXPECT_EQ(again, first);
}
