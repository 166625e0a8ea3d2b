// The window's hint source over the solver: an end-game table solved into an empty cache file in the
// background, then taken as it is by the next start, with the estimate answering until it is ready.
#include "app/SolverHintSource.h"
#include "TempFolder.h"
#include "rules/ScoreCategory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using SixDiceApp::SolverHintSource;

// Only Stew open: the end-game layer the test table holds.
SixDiceGame::GameState LastTurn() {
    SixDiceGame::GameState state;
    for (SixDiceGame::ScoreCategory cat : SixDiceGame::ALL_CATEGORIES) {
        if (cat != SixDiceGame::ScoreCategory::Bonus && cat != SixDiceGame::ScoreCategory::Stew) {
            state.scoreSheet.SetScore(cat, 0);
        }
    }
    state.scoreSheet.SettleBonus();
    state.turn = 21;
    state.lastDiceValues = {1, 2, 3, 4, 5, 6};
    state.rolls.Spend();
    return state;
}

void WaitUntilReady(const SolverHintSource& source) {
    for (int i = 0; i < 6000 && source.IsWorking(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(source.IsWorking()) << "the end-game table took over a minute";
}

TEST(SolverHintSource, SolvesAnEmptyCacheInTheBackgroundAndTheNextStartLoadsIt) {
    testutil::TempFolder folder;
    const SolverHintSource::Settings settings{folder.Path() / "table", 2, 20};
    {
        SolverHintSource first(settings);
        WaitUntilReady(first);
        EXPECT_TRUE(first.IsExact()) << first.Problem();
        EXPECT_FALSE(first.SolveProgress()) << "no progress once the table is ready";
        EXPECT_TRUE(first.CurrentAdvisor().Advise(LastTurn()).exact);
        EXPECT_NE(first.Problem(), "") << "it says why the cache held no table";
    }
    SolverHintSource second(settings);
    WaitUntilReady(second);
    EXPECT_TRUE(second.IsExact());
    EXPECT_EQ(second.Problem(), "") << "the table written by the first start fits";
}

TEST(SolverHintSource, WithoutATableTheEstimateAnswers) {
    SolverHintSource source({"", 1, 20}); // nowhere to keep a table
    WaitUntilReady(source);
    EXPECT_FALSE(source.IsExact());
    EXPECT_FALSE(source.CurrentAdvisor().Advise(LastTurn()).exact);
    EXPECT_FALSE(source.SolveProgress());
}

} // namespace
