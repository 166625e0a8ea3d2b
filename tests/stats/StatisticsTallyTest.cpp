// The statistics tally against figures worked out by hand: the histogram's buckets, the bonus rate, the
// best streak at its threshold, and the category means and zero rates.
#include "stats/StatisticsTally.h"
#include "SheetOf.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using SixDiceGame::GameStatistics;
using SixDiceGame::ScoreCategory;
using SixDiceGame::StatisticsTally;

using testutil::SheetOf;

// Feeds small sets of games to a StatisticsTally and compares the figures it returns with values
// worked out by hand. Games enter as whole score sheets, as abandoned games or as bare totals, and
// Figures() then sums up everything added so far. The empty tally comes first: it must give zeros
// without dividing by its zero games, and still list all 22 categories.
TEST(StatisticsTally, NoGameGivesZerosAndEveryCategory) {
    const GameStatistics figures = StatisticsTally().Figures();
    EXPECT_EQ(figures.gamesPlayed, 0);
    EXPECT_EQ(figures.meanTotal, 0.0);
    EXPECT_TRUE(figures.histogram.empty());
    ASSERT_EQ(figures.categories.size(), 22U);
    EXPECT_EQ(figures.categories[6].category, ScoreCategory::Bonus);
    EXPECT_EQ(figures.categories[6].zeroRate, 0.0);
    EXPECT_EQ(figures.streakThreshold, StatisticsTally::DEFAULT_STREAK_THRESHOLD);
}

TEST(StatisticsTally, FiguresOfFourGamesWorkedOutByHand) {
    StatisticsTally tally(100);
    // Totals 163 (bonus), 49, 150, 100; the bucket of 49 is [0, 50), of 100 and 150 [100, 150) and
    // [150, 200). Streaks at 100: 163, then 150 and 100: two.
    tally.AddFinished(SheetOf({{ScoreCategory::Sixes, 36},
                               {ScoreCategory::Fives, 25},
                               {ScoreCategory::Fours, 8},
                               {ScoreCategory::Bonus, 80},
                               {ScoreCategory::Stew, 14}}));
    tally.AddFinished(SheetOf({{ScoreCategory::Ones, 4}, {ScoreCategory::Stew, 45}}));
    // Counts as played but not as finished, hence 5 and 4 below. It falls between 49 and 150,
    // where the streak is already broken, so this test does not show whether an abandoned game
    // breaks one.
    tally.AddAbandoned();
    tally.AddFinished(SheetOf({{ScoreCategory::Sixes, 0}, {ScoreCategory::Stew, 150}}));
    tally.AddFinished(SheetOf({{ScoreCategory::Stew, 100}}));
    const GameStatistics figures = tally.Figures();
    EXPECT_EQ(figures.gamesPlayed, 5);
    EXPECT_EQ(figures.gamesFinished, 4);
    // 462 / 4 = 115.5; the abandoned game is not in the divisor.
    EXPECT_DOUBLE_EQ(figures.meanTotal, (163 + 49 + 150 + 100) / 4.0);
    EXPECT_EQ(figures.bestTotal, 163);
    EXPECT_DOUBLE_EQ(figures.bonusRate, 0.25);
    // Buckets are 50 wide: 49 goes to 0, 100 to 2, and 150 and 163 to 3. Bucket 1 is empty but
    // keeps its place.
    EXPECT_EQ(figures.histogram, (std::vector<std::int64_t>{1, 0, 1, 2}));
    EXPECT_EQ(figures.bestStreak, 2);
    const auto& stew = figures.categories[static_cast<std::size_t>(ScoreCategory::Stew) - 1];
    EXPECT_DOUBLE_EQ(stew.mean, (14 + 45 + 150 + 100) / 4.0);
    EXPECT_DOUBLE_EQ(stew.zeroRate, 0.0);
    // Sixes: 36, empty, 0, empty: every game but the first holds 0 there.
    const auto& sixes = figures.categories[static_cast<std::size_t>(ScoreCategory::Sixes) - 1];
    // 36 / 4 = 9, and three zeros in four games give 0.75.
    EXPECT_DOUBLE_EQ(sixes.mean, 9.0);
    EXPECT_DOUBLE_EQ(sixes.zeroRate, 0.75);
}

TEST(StatisticsTally, AStreakCountsGamesInARowAtOrAboveTheThreshold) {
    struct Case {
        std::vector<std::int32_t> totals;
        std::int32_t bestStreak;
    };
    // 299 and 300 stand on either side of the threshold. In the last case the 0 ends a streak of
    // two, and the single 400 after it must not replace that best.
    for (const Case& c : std::vector<Case>{
             {{}, 0}, {{299}, 0}, {{300}, 1}, {{300, 301, 299, 310, 320, 330}, 3}, {{400, 400, 0, 400}, 2}}) {
        // A new tally for each case, so that no streak carries over from the one before.
        StatisticsTally tally(300);
        for (const std::int32_t total : c.totals) {
            tally.AddFinishedTotal(total, false);
        }
        EXPECT_EQ(tally.Figures().bestStreak, c.bestStreak) << ::testing::PrintToString(c.totals);
    }
}

} // namespace
