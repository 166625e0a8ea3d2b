// Hand analysis and the category name table.
#include "rules/DiceAnalysis.h"
#include "rules/CombinationWalk.h"
#include "rules/ScoreCategory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace SixDiceGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST(DiceAnalysis, SortsCountsAndListsDistinctValuesWithoutTouchingTheHand) {
    // The hand is unsorted and repeats two values, so sorting, counting and removing duplicates
    // each have something to do.
    const Hand hand{5, 2, 5, 1, 5, 2};
    const DiceAnalysis analysis(hand);
    EXPECT_THAT(analysis.SortedDice, ElementsAre(1, 2, 2, 5, 5, 5));
    EXPECT_THAT(analysis.Counts, ElementsAre(Pair(1, 1), Pair(2, 2), Pair(5, 3)));
    EXPECT_EQ(analysis.Counts.at(5), 3);
    EXPECT_TRUE(analysis.Counts.contains(2));
    EXPECT_FALSE(analysis.Counts.contains(3)) << "a value no die shows has no entry";
    // Looking up a value that no die shows throws instead of giving 0, so callers need contains()
    // or find() first.
    EXPECT_THROW(analysis.Counts.at(3), std::out_of_range);
    EXPECT_THAT(analysis.UniqueSorted, ElementsAre(1, 2, 5));
    // The caller's hand keeps its rolled order, because the sorting happens in the analysis and
    // not in place.
    EXPECT_THAT(hand, ElementsAre(5, 2, 5, 1, 5, 2));
}

TEST(DiceAnalysis, SixEqualDiceGiveOneEntry) {
    const DiceAnalysis analysis(Hand{4, 4, 4, 4, 4, 4});
    EXPECT_THAT(analysis.Counts, ElementsAre(Pair(4, 6)));
    EXPECT_THAT(analysis.UniqueSorted, ElementsAre(4));
}

TEST(DiceAnalysis, NoHandAndEmptyHandGiveEmptyContainers) {
    // The braced list keeps both analyses alive for the whole loop, so binding them by reference
    // is valid.
    for (const DiceAnalysis& analysis : {DiceAnalysis(), DiceAnalysis(Hand{})}) {
        EXPECT_THAT(analysis.SortedDice, IsEmpty());
        EXPECT_THAT(analysis.Counts, IsEmpty());
        EXPECT_THAT(analysis.UniqueSorted, IsEmpty());
    }
}

TEST(DiceAnalysis, ShortHandIsAnalysedAsItComes) {
    // Neither the number of dice nor the faces are checked: five dice stay five, and the 9 is
    // sorted in like any other value.
    EXPECT_THAT(DiceAnalysis(Hand{3, 1, 2, 2, 9}).SortedDice, ElementsAre(1, 2, 2, 3, 9));
}

// Ten dice go in and seven are kept: the first seven as given, 6 5 4 3 2 1 1, and only then
// sorted. One die over the limit is enough for later code to see that the hand is too long.
TEST(DiceAnalysis, TooLongHandStaysTooLong) {
    const DiceAnalysis analysis(Hand{6, 5, 4, 3, 2, 1, 1, 1, 1, 1});
    EXPECT_THAT(analysis.SortedDice, ElementsAre(1, 1, 2, 3, 4, 5, 6));
    // The counts cover the kept dice only, so value 1 has two although the hand held five of them.
    EXPECT_THAT(analysis.Counts,
                ElementsAre(Pair(1, 2), Pair(2, 1), Pair(3, 1), Pair(4, 1), Pair(5, 1), Pair(6, 1)));
    EXPECT_GT(analysis.SortedDice.size(), DICE_PER_HAND);
}

TEST(DiceAnalysis, EachCombinationHasItsOwnRankAndNothingElseHasOne) {
    // A set drops duplicates, so its size shows whether two combinations share a rank. With
    // COMBINATION_COUNT different ranks, the lowest 0 and the highest one below the count, the
    // ranks fill the range without a gap and can index a table.
    std::set<std::size_t> ranks;
    ForEachCombination(
        [&](std::span<const int> combo) { ranks.insert(DiceAnalysis(combo).CombinationRank()); });
    EXPECT_EQ(ranks.size(), COMBINATION_COUNT);
    EXPECT_EQ(*ranks.begin(), 0u);
    EXPECT_EQ(*ranks.rbegin(), COMBINATION_COUNT - 1);
    EXPECT_EQ(DiceAnalysis(Hand{1, 1, 1, 1, 1, 1}).CombinationRank(), 0u);
    // The rank depends on the values and not on the order in which the dice were rolled.
    EXPECT_EQ(DiceAnalysis(Hand{6, 5, 4, 3, 2, 1}).CombinationRank(),
              DiceAnalysis(Hand{1, 2, 3, 4, 5, 6}).CombinationRank());
    // Hands without a rank: none, five and seven dice, then six dice with a face just below and
    // just above the range 1 to 6. They all get COMBINATION_COUNT, one past the last valid rank,
    // so a caller has to compare before using a rank as an index.
    for (const Hand& other : {Hand{}, Hand{1, 1, 1, 1, 1}, Hand{1, 1, 1, 1, 1, 1, 1}, Hand{0, 1, 1, 1, 1, 2},
                              Hand{6, 6, 6, 6, 6, 7}}) {
        EXPECT_EQ(DiceAnalysis(other).CombinationRank(), COMBINATION_COUNT);
    }
    EXPECT_EQ(DiceAnalysis().CombinationRank(), COMBINATION_COUNT);
}

TEST(ScoreCategoryNames, DisplayNamesAndNumbersOutsideTheRange) {
    EXPECT_EQ(CategoryToChinese(ScoreCategory::DiceDao), "骰骰骰");
    EXPECT_EQ(CategoryToEnglish(ScoreCategory::Bonus), "Bonus");
    EXPECT_EQ(CategoryToEnglish(ScoreCategory::ContinuousThreePairs), "Continuous Three Pairs");
    // A number that belongs to no category is shown as its digits, so a name can be printed for
    // any value without a check beforehand.
    EXPECT_EQ(CategoryToChinese(ScoreCategory{0}), "0");
    EXPECT_EQ(CategoryToEnglish(ScoreCategory{23}), "23");
    EXPECT_EQ(CategoryEnumeratorName(ScoreCategory::ThreeOfAKind), "ThreeOfAKind");
}

// A category can be given as its enumerator name, its Chinese or English display name, or its
// number. One parser reads them all, so no two categories may share any of these texts.
TEST(ScoreCategoryNames, EveryNameParsesBackToItsCategory) {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        EXPECT_EQ(ParseCategory(CategoryEnumeratorName(cat)), cat);
        EXPECT_EQ(ParseCategory(CategoryToChinese(cat)), cat);
        EXPECT_EQ(ParseCategory(CategoryToEnglish(cat)), cat);
        EXPECT_EQ(ParseCategory(std::to_string(static_cast<int>(cat))), cat);
    }
}

TEST(ScoreCategoryNames, UnknownTextsDoNotParse) {
    // The whole text has to match: "7x" is not cut to 7, case counts, and a leading space is not
    // skipped. The numbers 0 and 23 lie just outside the range, so the digits the name functions
    // print for such values do not parse back.
    for (const char* text : {"", "0", "23", "-1", "7x", "ones", "三", " Ones"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseCategory(text), std::nullopt);
    }
}
