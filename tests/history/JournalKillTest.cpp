// The writer killed at random moments: every reopening finds a state the game really reached, and the
// finished games and their lifetime sum never go backwards.
#include "JournalTestSupport.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "history/HistoryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

// 50 in every run; HISTORY_KILLS=1000 for the full count.
int Kills() {
    const char* asked = std::getenv("HISTORY_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 50;
}
constexpr std::int64_t GAMES = 1000000; // more than the kills leave time for

struct Progress {
    std::int64_t finished = 0;
    std::int64_t lifetimeSum = 0;
    bool leftInProgress = false;
};

// Checks what a reopened history holds against the scripts, and returns how far it got.
Progress CheckHistory(const std::filesystem::path& folder) {
    // A writer killed before its history came into place left none; checking a missing file would make
    // an empty one, which the journal then rightly takes for a history cut short.
    if (std::filesystem::exists(folder / SixDiceHistory::HISTORY_FILE_NAME)) {
        EXPECT_EQ(testutil::IntegrityOf(folder), "ok");
    }
    std::vector<std::string> warnings;
    const auto journal = testutil::OpenJournal(folder, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    Progress progress;
    for (const auto& game : journal->Games()) {
        const auto steps = testutil::ScriptGame(game.seed.value_or(0));
        if (game.ending == SixDiceHistory::RecordedEnding::Finished) {
            EXPECT_EQ(game.total, steps.back().after.scoreSheet.GetTotalScore()) << "game " << game.id;
            ++progress.finished;
            progress.lifetimeSum += game.total;
        }
    }
    const auto left = journal->InProgress();
    progress.leftInProgress = left.has_value();
    if (left) {
        const auto steps = testutil::ScriptGame(left->seed.value_or(0));
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                                [&](const testutil::ScriptedStep& step) {
                                    return step.after == left->state && step.locks == left->locks;
                                }))
            << "game " << left->id << " resumes in a state it never reached";
    }
    return progress;
}

TEST(JournalKill, EveryReopeningFindsAReachedStateAndNothingGoesBackwards) {
    testutil::TempFolder folder;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> lifetimeMs(0, 250);
    Progress before;
    const int kills = Kills();
    int midGame = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        testutil::RunningProgram driver(
            {.path = DRIVER_BINARY, .arguments = {folder.Path().string(), std::to_string(GAMES), "100"}});
        ASSERT_TRUE(driver.Started());
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        driver.Kill();
        const testutil::ProgramOutcome outcome = driver.Wait();
        EXPECT_NE(outcome.exitCode, 2) << outcome.err;
        const Progress after = CheckHistory(folder.Path());
        midGame += after.leftInProgress ? 1 : 0;
        EXPECT_GE(after.finished, before.finished);
        EXPECT_GE(after.lifetimeSum, before.lifetimeSum);
        before = after;
    }
    EXPECT_GT(before.finished, 0) << "no kill came late enough for a game to finish";
    EXPECT_GT(midGame, 0) << "no kill came in the middle of a game";
    std::printf("%d kills, %d in the middle of a game; %lld games finished, lifetime sum %lld\n", kills,
                midGame, static_cast<long long>(before.finished), static_cast<long long>(before.lifetimeSum));
}

} // namespace
