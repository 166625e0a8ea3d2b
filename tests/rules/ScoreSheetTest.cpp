// Score sheet sums, bonus threshold and lowest entry.
#include "rules/ScoreSheet.h"

#include <gtest/gtest.h>

using namespace SixDiceGame;
using C = ScoreCategory;

namespace {

ScoreSheet WithUpper(std::initializer_list<int> upper) {
    ScoreSheet sheet;
    int face = 1;
    for (int score : upper) {
        sheet.SetScore(ScoreCategory{face++}, score);
    }
    return sheet;
}

} // namespace

TEST(ScoreSheet, NewSheetIsEmpty) {
    const ScoreSheet sheet;
    EXPECT_EQ(sheet.Scores.size(), 22u);
    EXPECT_EQ(sheet.GetFilledCount(), 0);
    EXPECT_EQ(sheet.GetSubtotalUpper(), 0);
    EXPECT_FALSE(sheet.HasBonus());
    EXPECT_EQ(sheet.GetBonusScore(), 0);
    EXPECT_EQ(sheet.GetTotalScore(), 0);
    EXPECT_EQ(sheet.GetLowestNonZeroScore(), 0);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        EXPECT_FALSE(sheet.IsCategoryFilled(cat));
    }
}

TEST(ScoreSheet, ZeroEntryIsFilledButAddsNothing) {
    ScoreSheet sheet;
    sheet.SetScore(C::Twos, 0);
    EXPECT_TRUE(sheet.IsCategoryFilled(C::Twos));
    EXPECT_EQ(sheet.GetFilledCount(), 1);
    EXPECT_EQ(sheet.GetTotalScore(), 0);
    EXPECT_EQ(sheet.GetLowestNonZeroScore(), 0);
}

TEST(ScoreSheet, BonusThresholdIsSixtyThree) {
    const ScoreSheet reached = WithUpper({3, 6, 9, 12, 15, 18});
    EXPECT_EQ(reached.GetSubtotalUpper(), 63);
    EXPECT_TRUE(reached.HasBonus());
    EXPECT_EQ(reached.GetBonusScore(), 80);

    const ScoreSheet missed = WithUpper({3, 6, 9, 12, 15, 17});
    EXPECT_FALSE(missed.HasBonus());
    EXPECT_EQ(missed.GetBonusScore(), 0);
}

TEST(ScoreSheet, TotalCountsTheBonusOnlyThroughItsEntry) {
    ScoreSheet sheet = WithUpper({3, 6, 9, 12, 15, 18});
    EXPECT_EQ(sheet.GetTotalScore(), 63);
    sheet.SetScore(C::Bonus, 80);
    sheet.SetScore(C::ThreeOfAKind, 30);
    EXPECT_EQ(sheet.GetTotalScore(), 173);
    EXPECT_EQ(sheet.GetFilledCount(), 8);
}

TEST(ScoreSheet, LowestNonZeroSkipsZeroesAndEmptyEntries) {
    ScoreSheet sheet;
    sheet.SetScore(C::Ones, 0);
    sheet.SetScore(C::FullStraight, 85);
    sheet.SetScore(C::Twos, 4);
    EXPECT_EQ(sheet.GetLowestNonZeroScore(), 4);
}

TEST(ScoreSheet, SecondSetScoreWinsAndAbsentEntriesReadAsOpen) {
    ScoreSheet sheet;
    sheet.SetScore(C::Stew, 20);
    sheet.SetScore(C::Stew, 25);
    EXPECT_EQ(sheet.Scores.at(C::Stew), 25);
    EXPECT_EQ(sheet.GetTotalScore(), 25);

    sheet.Scores.erase(C::Ones);
    EXPECT_FALSE(sheet.IsCategoryFilled(C::Ones));
    EXPECT_EQ(sheet.GetFilledCount(), 1);
}
