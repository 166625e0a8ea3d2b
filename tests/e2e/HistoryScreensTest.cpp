// The history's two screens through taps and keys: the high-score table (the ten best, the game just
// ended marked, from the title and the game-over panel) and the statistics (the figures, the bar chart of
// totals with the mean marked, each category), as the game's journal gives them.
#include "GamePlay.h"
#include "MemoryGameJournal.h"

#include "engine/ui/RectTransform.h"
#include "game/HighScoreScreen.h"
#include "game/StatisticsScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace SixDiceGame::testing {
namespace {

// Both panels are addressed by their path under Canvas. Every path to a row, bar or figure below
// is built from one of these two prefixes.
constexpr const char* TABLE = "Canvas/HighScorePanel";
constexpr const char* STATS = "Canvas/StatisticsPanel";

// A fresh folder, journal and game serve each test. The game holds a pointer to the journal, so
// the journal must be declared before it: members are built in declaration order and destroyed in
// reverse, which keeps the journal alive as long as the game.
class HistoryScreens : public ::testing::Test {
protected:
    // Places count from 1, so the best game is Row1.
    std::string Row(int place, const char* cell) {
        return game.TextOf(std::string(TABLE) + "/Card/Row" + std::to_string(place) + "/" + cell);
    }
    // The path must name an object that has a RectTransform, because the component is dereferenced
    // without a check.
    engine::RectTransform& RectOf(const std::string& path) {
        return *game.Object(path).GetComponent<engine::RectTransform>();
    }

    testutil::TempFolder folder;
    MemoryGameJournal journal;
    GameSession game{folder.Path(), {.seed = 2, .journal = &journal}};
    GamePlay play{game};
};

TEST_F(HistoryScreens, TheTableShowsTheTenBestWithTheirDatesAndClosesByKey) {
    // Twelve games go in, two more than the table holds, so 100 and 200 must drop out. They are
    // added from worst to best, so the order shown can't simply be the order of insertion. The day
    // is total / 100 + 10, which gives 11 to 22 and ties each date to its total.
    for (int total = 100; total <= 1200; total += 100) {
        journal.AddFinished(total, "2026-12-" + std::to_string(total / 100 + 10) + " 09:30");
    }
    game.TapUi("Canvas/MainPanel/HighScores");
    ASSERT_TRUE(game.IsShown(TABLE));
    for (int place = 1; place <= HighScoreScreen::PLACES; ++place) {
        SCOPED_TRACE(place);
        // The ranking runs downwards from 1200: place 1 expects 1200 and place 10 expects 300.
        const int total = 1300 - 100 * place;
        EXPECT_EQ(Row(place, "Place"), std::to_string(place));
        EXPECT_EQ(Row(place, "Total"), std::to_string(total));
        EXPECT_EQ(Row(place, "Date"), "2026-12-" + std::to_string(total / 100 + 10) + " 09:30");
        EXPECT_EQ(Row(place, "Mark"), "") << "no game of this run";
    }
    EXPECT_FALSE(game.IsShown(std::string(TABLE) + "/Card/Empty"));
    // Each key gets a table that is open: the last step of the loop opens it again for the next
    // key.
    for (engine::Key key : {engine::Key::Escape, engine::Key::Enter, engine::Key::Space}) {
        game.PressKey(key);
        EXPECT_FALSE(game.IsShown(TABLE));
        EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
        game.TapUi("Canvas/MainPanel/HighScores");
    }
}

TEST_F(HistoryScreens, TheGameJustEndedIsMarkedAtItsPlaceFromTheGameOverPanel) {
    // These totals bracket the game played next: it has to score above 2 and below 2000 to land in
    // second place, with one game above it and two below.
    for (int total : {2000, 1, 2}) {
        journal.AddFinished(total, "2026-12-01 08:00");
    }
    const std::int32_t total = play.PlayWholeGame();
    ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
    game.TapUi("Canvas/GameOver/HighScores");
    ASSERT_TRUE(game.IsShown(TABLE));
    EXPECT_EQ(Row(2, "Total"), std::to_string(total));
    EXPECT_EQ(Row(2, "Mark"), HighScoreScreen::LATEST_MARK);
    EXPECT_EQ(Row(1, "Mark"), "");
    EXPECT_FALSE(game.IsShown(std::string(TABLE) + "/Card/Row5")) << "four games: four rows";
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(game.IsShown(TABLE));
    EXPECT_TRUE(game.IsShown("Canvas/GameOver")) << "back to the panel it was opened from";
}

TEST_F(HistoryScreens, AnEmptyHistorySaysSoOnBothScreens) {
    game.TapUi("Canvas/MainPanel/HighScores");
    EXPECT_TRUE(game.IsShown(std::string(TABLE) + "/Card/Empty"));
    EXPECT_FALSE(game.IsShown(std::string(TABLE) + "/Card/Row1"));
    // The statistics button is on the title, so the table has to close before it can be tapped.
    game.PressKey(engine::Key::Escape);
    game.TapUi("Canvas/MainPanel/Statistics");
    ASSERT_TRUE(game.IsShown(STATS));
    EXPECT_EQ(game.TextOf(std::string(STATS) + "/Card/Chart/Note"), StatisticsScreen::NO_GAMES);
    EXPECT_FALSE(game.IsShown(std::string(STATS) + "/Card/Chart/Mean"));
    // With no games, no bar object may exist under the chart at all, which is stricter than being
    // hidden.
    EXPECT_EQ(game.Object(std::string(STATS) + "/Card/Chart").FindChild("Bar1"), nullptr);
}

TEST_F(HistoryScreens, TheStatisticsShowTheFiguresAndTheBarsOfTheTotalsWithTheMeanMarked) {
    // A reference into the journal, so what is written here is what the screen finds at its next
    // opening. The test changes the same figures again further down.
    GameStatistics& figures = journal.statistics;
    figures.gamesPlayed = 14;
    figures.gamesFinished = 12;
    figures.meanTotal = 125.0;
    figures.bestTotal = 190;
    figures.bonusRate = 0.25;
    figures.histogram = {1, 3, 6, 2}; // [0, 50) to [150, 200)
    // Only two categories are given, so the rest have to be shown as zeros.
    figures.categories = {{ScoreCategory::Ones, 2.5, 0.125}, {ScoreCategory::Stew, 20.25, 0.0}};
    figures.streakThreshold = 150;
    figures.bestStreak = 3;
    game.TapUi("Canvas/MainPanel/Statistics");
    ASSERT_TRUE(game.IsShown(STATS));
    const std::string card = std::string(STATS) + "/Card/";
    EXPECT_EQ(game.TextOf(card + "Summary1"), "已玩 14 局，完成 12 局");
    EXPECT_EQ(game.TextOf(card + "Summary2"), "平均分 125.0，最高分 190");
    EXPECT_EQ(game.TextOf(card + "Summary3"), "大满贯达成率 25%");
    EXPECT_EQ(game.TextOf(card + "Summary4"), "最长连续：3 局达到 150 分以上");
    // The values sit exactly halfway to pin the rounding, which goes to the even digit: 0.125 is
    // 12.5% and shows as 12%, and 20.25 shows as 20.2.
    EXPECT_EQ(game.TextOf(card + "Category1"), "一点  2.5 / 12%");
    EXPECT_EQ(game.TextOf(card + "Category22"), "铁锅炖  20.2 / 0%");
    EXPECT_EQ(game.TextOf(card + "Category2"), "二点  0.0 / 0%") << "a category the figures lack";

    const float fullHeight = StatisticsScreen::CHART_HEIGHT;
    for (std::size_t bar = 0; bar < figures.histogram.size(); ++bar) {
        SCOPED_TRACE(bar);
        const engine::RectTransform& rect = RectOf(card + "Chart/Bar" + std::to_string(bar + 1));
        // Heights are relative to the fullest bin, which holds 6 games: the counts 1, 3, 6 and 2
        // give a sixth, a half, all and a third of the chart's height.
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, fullHeight * static_cast<float>(figures.histogram[bar]) / 6.0f);
        const float slot = StatisticsScreen::CHART_WIDTH / 4.0f;
        // Each of the four bins owns a quarter of the width, and its bar may not reach into a
        // neighbour's slot. Bar2, for example, must lie between one quarter and one half.
        EXPECT_GE(rect.anchoredPosition.x, slot * static_cast<float>(bar));
        EXPECT_LE(rect.anchoredPosition.x + rect.sizeDelta.x, slot * static_cast<float>(bar + 1));
    }
    EXPECT_EQ(game.Object(card + "Chart").FindChild("Bar5"), nullptr);
    const engine::RectTransform& mean = RectOf(card + "Chart/Mean");
    // The centre of the mark, not its left edge, stands at the mean. Four bins of 50 end the axis
    // at 200, so 125 lies at 0.625 of the width.
    EXPECT_FLOAT_EQ(mean.anchoredPosition.x + mean.sizeDelta.x / 2.0f,
                    StatisticsScreen::CHART_WIDTH * 125.0f / 200.0f);
    EXPECT_EQ(game.TextOf(card + "Chart/Mean/Label"), "平均 125.0");
    EXPECT_EQ(game.TextOf(card + "Chart/AxisEnd"), "200");

    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(game.IsShown(STATS));
    // A single bin is its own maximum, so its bar must fill the whole height, and the other three
    // bars of the first opening must be gone.
    figures.histogram = {4};
    game.TapUi("Canvas/MainPanel/Statistics");
    game.Runner().Step(); // the bars of the last opening go at the end of its frame
    EXPECT_EQ(game.Object(card + "Chart").FindChild("Bar2"), nullptr) << "each opening draws afresh";
    EXPECT_FLOAT_EQ(RectOf(card + "Chart/Bar1").sizeDelta.y, fullHeight);
}

} // namespace
} // namespace SixDiceGame::testing
