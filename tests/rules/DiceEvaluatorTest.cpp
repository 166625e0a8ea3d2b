// Scoring rules of all 22 categories, from a table of hands and their expected scores.
#include "rules/DiceEvaluator.h"
#include "rules/CategoryCombos.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace SixDiceGame;
using C = ScoreCategory;

namespace {

// One row of the scoring table. Listing only the categories that score keeps a row short, yet the
// test still checks the others against 0.
struct ScoredHand {
    Hand hand;
    std::map<ScoreCategory, int> nonZero; // every category not listed scores 0
};

// Several rows are near misses. 233334 is an Airplane, but 122224 is not, since the 4 is no
// neighbour of 2, and 111126 is not, since 6 does not wrap round to 1. 112244 has three pairs that
// are not continuous. Six equal dice earn each of the three, four, five and six of a kind scores,
// but not ThreeWithTwo or ThreePairs, which need different values. Bonus stands in no row, so it
// is expected to score 0 for every hand.
const std::vector<ScoredHand> SCORED_HANDS = {
    {{1, 1, 1, 1, 1, 1},
     {{C::Ones, 6},
      {C::ThreeOfAKind, 30},
      {C::FourOfAKind, 50},
      {C::FiveOfAKind, 80},
      {C::SixOfAKind, 120},
      {C::DiceDao, 6},
      {C::Stew, 6}}},
    {{2, 2, 2, 2, 5, 5},
     {{C::Twos, 8},
      {C::Fives, 10},
      {C::ThreeOfAKind, 30},
      {C::FourOfAKind, 50},
      {C::ThreeWithTwo, 40},
      {C::FourWithTwo, 60},
      {C::DiceDao, 18},
      {C::Stew, 18}}},
    {{3, 3, 3, 5, 5, 5},
     {{C::Threes, 9},
      {C::Fives, 15},
      {C::ThreeOfAKind, 30},
      {C::ThreeWithTwo, 40},
      {C::DoubleThreeOfAKind, 85},
      {C::DiceDao, 24},
      {C::Stew, 24}}},
    {{2, 3, 3, 3, 3, 4},
     {{C::Twos, 2},
      {C::Threes, 12},
      {C::Fours, 4},
      {C::ThreeOfAKind, 30},
      {C::FourOfAKind, 50},
      {C::Airplane, 75},
      {C::DiceDao, 18},
      {C::Stew, 18}}},
    {{1, 2, 2, 2, 2, 4},
     {{C::Ones, 1},
      {C::Twos, 8},
      {C::Fours, 4},
      {C::ThreeOfAKind, 30},
      {C::FourOfAKind, 50},
      {C::DiceDao, 13},
      {C::Stew, 13}}},
    {{1, 1, 1, 1, 2, 6},
     {{C::Ones, 4},
      {C::Twos, 2},
      {C::Sixes, 6},
      {C::ThreeOfAKind, 30},
      {C::FourOfAKind, 50},
      {C::DiceDao, 12},
      {C::Stew, 12}}},
    {{5, 6, 6, 6, 6, 6},
     {{C::Fives, 5},
      {C::Sixes, 30},
      {C::ThreeOfAKind, 30},
      {C::FourOfAKind, 50},
      {C::FiveOfAKind, 80},
      {C::DiceDao, 35},
      {C::Stew, 35}}},
    {{1, 1, 2, 2, 3, 3},
     {{C::Ones, 2},
      {C::Twos, 4},
      {C::Threes, 6},
      {C::ThreePairs, 70},
      {C::ContinuousThreePairs, 80},
      {C::DiceDao, 12},
      {C::Stew, 12}}},
    {{1, 1, 2, 2, 4, 4},
     {{C::Ones, 2}, {C::Twos, 4}, {C::Fours, 8}, {C::ThreePairs, 70}, {C::DiceDao, 14}, {C::Stew, 14}}},
    {{1, 2, 3, 4, 6, 6},
     {{C::Ones, 1},
      {C::Twos, 2},
      {C::Threes, 3},
      {C::Fours, 4},
      {C::Sixes, 12},
      {C::SmallStraight, 35},
      {C::DiceDao, 22},
      {C::Stew, 22}}},
    {{6, 5, 4, 3, 2, 2},
     {{C::Twos, 4},
      {C::Threes, 3},
      {C::Fours, 4},
      {C::Fives, 5},
      {C::Sixes, 6},
      {C::SmallStraight, 35},
      {C::BigStraight, 55},
      {C::DiceDao, 22},
      {C::Stew, 22}}},
    {{1, 2, 3, 4, 5, 6},
     {{C::Ones, 1},
      {C::Twos, 2},
      {C::Threes, 3},
      {C::Fours, 4},
      {C::Fives, 5},
      {C::Sixes, 6},
      {C::SmallStraight, 35},
      {C::BigStraight, 55},
      {C::FullStraight, 85},
      {C::DiceDao, 21},
      {C::Stew, 21}}},
};

// Joins the values without separators, which is readable because the table holds single digits
// only.
std::string HandText(const Hand& hand) {
    std::string text;
    for (int value : hand) {
        text += std::to_string(value);
    }
    return text;
}

} // namespace

TEST(DiceEvaluator, ScoresEveryCategoryOfTheTableHands) {
    for (const ScoredHand& row : SCORED_HANDS) {
        // One analysis serves all categories of the row, the way a rolled hand is scored.
        const DiceAnalysis analysis(row.hand);
        for (ScoreCategory cat : ALL_CATEGORIES) {
            SCOPED_TRACE(HandText(row.hand) + " " + CategoryEnumeratorName(cat));
            const auto expected = row.nonZero.find(cat);
            // Absence from the map means an expected 0, so a category that wrongly scores fails
            // just like one with a wrong amount.
            const int want = expected == row.nonZero.end() ? 0 : expected->second;
            EXPECT_EQ(DiceEvaluator::CalculateScore(cat, analysis), want);
            // The overload that takes a hand has to agree with the one that takes a finished
            // analysis.
            EXPECT_EQ(DiceEvaluator::CalculateScore(cat, row.hand), want);
        }
    }
}

TEST(DiceEvaluator, DieOrderNeverChangesAScore) {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        // Stew accepts any hand, so its list is every combination of six dice. The loop variable
        // is a copy because the dice are reordered in place below.
        for (Hand combo : GetAllCombos(ScoreCategory::Stew)) {
            const int sorted = DiceEvaluator::CalculateScore(cat, combo);
            // Two other orders are tried per combination: 123456 is first reversed to 654321 and
            // then rotated by two to 432165. ASSERT stops at the first difference, as a broken
            // rule could otherwise report thousands.
            std::reverse(combo.begin(), combo.end());
            ASSERT_EQ(DiceEvaluator::CalculateScore(cat, combo), sorted) << CategoryEnumeratorName(cat);
            std::rotate(combo.begin(), combo.begin() + 2, combo.end());
            ASSERT_EQ(DiceEvaluator::CalculateScore(cat, combo), sorted) << CategoryEnumeratorName(cat);
        }
    }
}

TEST(DiceEvaluator, UnplayableInputScoresZero) {
    // Five sixes hold a full five of a kind, so a score of 0 can only come from the number of
    // dice, not from a missed pattern.
    const Hand fiveDice{6, 6, 6, 6, 6};
    const Hand sevenDice{6, 6, 6, 6, 6, 6, 6};
    for (ScoreCategory cat : ALL_CATEGORIES) {
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        EXPECT_EQ(DiceEvaluator::CalculateScore(cat, fiveDice), 0);
        EXPECT_EQ(DiceEvaluator::CalculateScore(cat, sevenDice), 0);
        // An analysis made without a hand is accepted as well and scores 0.
        EXPECT_EQ(DiceEvaluator::CalculateScore(cat, DiceAnalysis()), 0);
    }
    // The hand is valid here and only the category is not: just below the range, just above it,
    // and negative.
    for (ScoreCategory outside : {ScoreCategory{0}, ScoreCategory{23}, ScoreCategory{-1}}) {
        EXPECT_EQ(DiceEvaluator::CalculateScore(outside, Hand{1, 1, 1, 1, 1, 1}), 0);
    }
}

TEST(DiceEvaluator, FixedScoresHoldTheThirteenFixedCategories) {
    // Of the 22 categories, the six upper ones and the two sums depend on the dice and Bonus on
    // the score sheet, which leaves 13 with a fixed amount.
    EXPECT_EQ(DiceEvaluator::FixedScores.size(), 13u);
    EXPECT_FALSE(DiceEvaluator::FixedScores.contains(ScoreCategory::Bonus));
    EXPECT_FALSE(DiceEvaluator::FixedScores.contains(ScoreCategory::Stew));
    EXPECT_EQ(DiceEvaluator::FixedScores.at(ScoreCategory::SixOfAKind), 120);
}

// Six dice showing 1..6 are read from the table of combinations; any other values go through the rules.
TEST(DiceEvaluator, ValuesOutsideTheFacesAreScoredByTheRules) {
    // The 0 and the 2 are the two neighbours of the four ones, so the Airplane rule holds although
    // 0 is no face. The sum counts the 0 as nothing: 0 + 4 + 2 = 6.
    const Hand zeroBesideFourOnes{0, 1, 1, 1, 1, 2};
    EXPECT_EQ(DiceEvaluator::CalculateScore(C::Airplane, zeroBesideFourOnes), 75);
    EXPECT_EQ(DiceEvaluator::CalculateScore(C::Ones, zeroBesideFourOnes), 4);
    EXPECT_EQ(DiceEvaluator::CalculateScore(C::Stew, zeroBesideFourOnes), 6);
    // The run 3-4-5-6-7 has five values in a row and passes as a big straight, because the rule
    // looks at neighbouring values and not at the faces.
    EXPECT_EQ(DiceEvaluator::CalculateScore(C::BigStraight, Hand{3, 4, 5, 6, 7, 7}), 55);
    EXPECT_EQ(DiceEvaluator::CalculateScore(C::Sixes, Hand{3, 4, 5, 6, 7, 7}), 6);
}

TEST(DiceEvaluator, FixedScoreOfReadsTheAmountsOfTheFixedScoresMap) {
    // Compiles only if the lookup can run at compile time.
    static_assert(DiceEvaluator::FixedScoreOf(ScoreCategory::FullStraight) == 85);
    // The range goes past both ends, -1 and 0 below and CATEGORY_COUNT + 1 above, so numbers
    // outside the categories are compared too.
    for (std::int32_t value = -1; value <= CATEGORY_COUNT + 1; ++value) {
        const auto cat = ScoreCategory{value};
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        const auto found = DiceEvaluator::FixedScores.find(cat);
        // FixedScoreOf answers 0 where the map has no entry, so 0 means no fixed amount and not a
        // fixed score of zero.
        EXPECT_EQ(DiceEvaluator::FixedScoreOf(cat),
                  found == DiceEvaluator::FixedScores.end() ? 0 : found->second);
    }
}

// Every rolled hand is analysed and scored 22 times: that work stays off the heap.
TEST(DiceEvaluator, AnalysingAndScoringAHandAllocatesNothing) {
    // The hands are built before counting starts, because vectors allocate. Five and seven dice
    // are included so that the paths for unplayable hands are measured too.
    const std::vector<Hand> hands{
        {5, 2, 5, 1, 5, 2}, {1, 2, 3, 4, 5, 6}, {6, 6, 6, 6, 6}, {6, 6, 6, 6, 6, 6, 6}};
    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    std::int32_t total = 0;
    for (const Hand& hand : hands) {
        const DiceAnalysis analysis(hand);
        for (ScoreCategory cat : ALL_CATEGORIES) {
            // Adding up the scores gives the work a result that is used, so the calls cannot be
            // dropped as having no effect.
            total += DiceEvaluator::CalculateScore(cat, analysis);
        }
        // This overload has to analyse the hand itself, so it is measured separately.
        total += DiceEvaluator::CalculateScore(ScoreCategory::Airplane, hand);
    }
    // Counting is switched off before the expectations, which may allocate on their own.
    testutil::CountAllocations(false);
    EXPECT_EQ(testutil::AllocationCount() - before, 0u);
    EXPECT_GT(total, 0);
}
