// Score sheet sums, bonus threshold and settlement, lowest entry and completeness.
#include "rules/ScoreSheet.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace SixDiceGame;
using C = ScoreCategory;

namespace {

// Fills the upper rows in order from Ones by casting 1, 2, 3 and so on to ScoreCategory, so it
// depends on those enum values. A shorter list leaves the later rows open: {1, 2} fills Ones and
// Twos. SettleBonus isn't called, so the Bonus entry stays open even at 63.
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
    // A new sheet already has a key for each category, the 21 rows a player enters and Bonus, with
    // no value behind it. That is why later tests can call Scores.at on an entry nobody has
    // filled.
    EXPECT_EQ(sheet.Scores.size(), 22u);
    EXPECT_EQ(sheet.GetFilledCount(), 0);
    EXPECT_EQ(sheet.GetSubtotalUpper(), 0);
    EXPECT_FALSE(sheet.HasBonus());
    EXPECT_EQ(sheet.GetBonusScore(), 0);
    EXPECT_EQ(sheet.GetTotalScore(), 0);
    // Zero doubles as the answer for "no such score", since there is nothing to take a minimum of.
    EXPECT_EQ(sheet.GetLowestNonZeroScore(), 0);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        EXPECT_FALSE(sheet.IsCategoryFilled(cat));
    }
}

TEST(ScoreSheet, ZeroEntryIsFilledButAddsNothing) {
    ScoreSheet sheet;
    // Filled means that a value is present, whatever it is, so a sacrificed row has to stay
    // distinct from an open one.
    sheet.SetScore(C::Twos, 0);
    EXPECT_TRUE(sheet.IsCategoryFilled(C::Twos));
    EXPECT_EQ(sheet.GetFilledCount(), 1);
    EXPECT_EQ(sheet.GetTotalScore(), 0);
    EXPECT_EQ(sheet.GetLowestNonZeroScore(), 0);
}

TEST(ScoreSheet, BonusThresholdIsSixtyThree) {
    // Three dice of each face give 3 * (1 + 2 + 3 + 4 + 5 + 6) = 63, the threshold exactly, which
    // pins the comparison as "at least".
    const ScoreSheet reached = WithUpper({3, 6, 9, 12, 15, 18});
    EXPECT_EQ(reached.GetSubtotalUpper(), 63);
    EXPECT_TRUE(reached.HasBonus());
    EXPECT_EQ(reached.GetBonusScore(), 80);

    // One point less on Sixes gives 62: the section is full, yet it earns nothing.
    const ScoreSheet missed = WithUpper({3, 6, 9, 12, 15, 17});
    EXPECT_FALSE(missed.HasBonus());
    EXPECT_EQ(missed.GetBonusScore(), 0);
}

TEST(ScoreSheet, TotalCountsTheBonusOnlyThroughItsEntry) {
    ScoreSheet sheet = WithUpper({3, 6, 9, 12, 15, 18});
    // The subtotal has earned the bonus, but the total sums written entries and Bonus is still
    // open, so this is 63 and not 143.
    EXPECT_EQ(sheet.GetTotalScore(), 63);
    sheet.SetScore(C::Bonus, 80);
    sheet.SetScore(C::ThreeOfAKind, 30);
    // 63 + 80 + 30. The 80 must come in once, through its entry, and not again through
    // GetBonusScore.
    EXPECT_EQ(sheet.GetTotalScore(), 173);
    // Six upper rows, ThreeOfAKind and Bonus: a written Bonus counts as a filled entry.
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
    // The second call replaces the first value instead of adding to it, so the total is 25 and not
    // 45.
    EXPECT_EQ(sheet.Scores.at(C::Stew), 25);
    EXPECT_EQ(sheet.GetTotalScore(), 25);

    // Removing the key, rather than emptying its value, checks that lookups of a missing entry
    // report it open instead of throwing.
    sheet.Scores.erase(C::Ones);
    EXPECT_FALSE(sheet.IsCategoryFilled(C::Ones));
    EXPECT_EQ(sheet.GetFilledCount(), 1);
}

TEST(ScoreSheet, BonusSettlesOnceWhenTheThresholdIsReachedOrTheUpperSectionIsFull) {
    struct Case {
        const char* what;
        std::map<ScoreCategory, int> scores;
        // No value means that SettleBonus leaves the entry alone, which differs from 0, a bonus
        // settled as missed.
        std::optional<int> settled; // what SettleBonus writes now
    };
    const std::vector<Case> cases = {
        {"an empty sheet owes nothing", {}, std::nullopt},
        {"62 with Sixes open: not yet", {{C::Fours, 20}, {C::Fives, 25}, {C::Threes, 17}}, std::nullopt},
        {"63 with upper categories open: 80 at once", {{C::Fours, 20}, {C::Fives, 25}, {C::Sixes, 18}}, 80},
        {"the upper section full below 63: 0",
         {{C::Ones, 3}, {C::Twos, 6}, {C::Threes, 9}, {C::Fours, 12}, {C::Fives, 15}, {C::Sixes, 17}},
         0},
        {"the upper section full of zeroes: 0",
         {{C::Ones, 0}, {C::Twos, 0}, {C::Threes, 0}, {C::Fours, 0}, {C::Fives, 0}, {C::Sixes, 0}},
         0},
        {"lower entries count for nothing", {{C::Stew, 30}, {C::SixOfAKind, 120}}, std::nullopt},
        {"a Bonus already filled stays as it is",
         {{C::Bonus, 0}, {C::Sixes, 30}, {C::Fives, 30}, {C::Fours, 24}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreSheet sheet;
        for (const auto& [cat, score] : c.scores) {
            sheet.SetScore(cat, score);
        }
        // Read before settling, because the last case starts with Bonus at 0 and must still hold
        // that 0 afterwards although its upper rows add up to 84.
        const std::optional<std::int32_t> before = sheet.Scores.at(C::Bonus);
        EXPECT_EQ(sheet.SettleBonus(), c.settled);
        // The condition asks whether a value is present, not whether it is nonzero, so an expected
        // 0 is compared as 0.
        EXPECT_EQ(sheet.Scores.at(C::Bonus), c.settled ? c.settled : before);
        EXPECT_EQ(sheet.SettleBonus(), std::nullopt) << "a settled bonus is never settled again";
    }
}

TEST(ScoreSheet, CompleteWhenEveryCategoryInPlayButTheBonusIsFilled) {
    ScoreSheet sheet;
    const std::vector<ScoreCategory> bonusAndStew = {C::Bonus, C::Stew};
    EXPECT_TRUE(sheet.IsComplete(std::span<const ScoreCategory>{})) << "nothing in play: nothing to fill";
    EXPECT_TRUE(sheet.IsComplete(std::vector<ScoreCategory>{C::Bonus})) << "the bonus settles itself";
    EXPECT_FALSE(sheet.IsComplete(bonusAndStew));
    sheet.SetScore(C::Stew, 0);
    EXPECT_TRUE(sheet.IsComplete(bonusAndStew)) << "a sacrificed category is filled";

    ScoreSheet whole;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        // Checked before each fill, so one open row is enough to keep the sheet incomplete. This
        // needs Bonus not to come last in ALL_CATEGORIES: by then the other rows would be filled
        // and the sheet complete.
        EXPECT_FALSE(whole.IsComplete()) << "before " << CategoryEnumeratorName(cat);
        if (cat != C::Bonus) {
            whole.SetScore(cat, 1);
        }
    }
    EXPECT_TRUE(whole.IsComplete()) << "with Bonus still open";
}

TEST(ScoreSheet, SheetsAreEqualEntryForEntry) {
    ScoreSheet a = WithUpper({1, 2});
    ScoreSheet b = WithUpper({1, 2});
    EXPECT_EQ(a, b);
    b.SetScore(C::Twos, 4);
    EXPECT_NE(a, b);
    // Brings Twos level again, so that the zero in Stew is the one difference left for the last
    // comparison.
    a.SetScore(C::Twos, 4);
    a.SetScore(C::Stew, 0);
    EXPECT_NE(a, b) << "a zero entry is not an empty one";
}
