// The journal against scripted games: every action stored in order with its state, a game resumed where
// its last stored action left it, the high-score table and the statistics read back.
#include "JournalTestSupport.h"
#include "TempFolder.h"
#include "history/SqliteDatabase.h"
#include "stats/StatisticsTally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using SixDiceHistory::ActionKind;
using SixDiceHistory::RecordedEnding;
using testutil::OpenJournal;
using testutil::ScriptedStep;
using testutil::ScriptGame;
using testutil::TellSteps;
using Kind = ScriptedStep::Kind;

// Tells a journal the steps of games scripted from a seed, then reads the journal's queries back
// and compares them with the same script. Several tests let the writing journal go and open
// another on the same folder, so the answers there come from the file and not from memory. The
// fixture keeps the folder and the list of warnings for longer than the journals, which live in
// the test bodies. A script is often made anew from its seed for the expected values, so the same
// seed has to give the same steps.
class JournalTest : public ::testing::Test {
protected:
    std::unique_ptr<SixDiceHistory::SqliteGameJournal> Open() { return OpenJournal(folder.Path(), warnings); }
    // Plays the game of `seed` to its end.
    void Finish(SixDiceGame::GameJournal& journal, std::uint32_t seed) {
        const auto steps = ScriptGame(seed);
        TellSteps(journal, steps, 0, steps.size(), seed);
    }

    testutil::TempFolder folder;
    std::vector<std::string> warnings;
};

// The first step of `kind` in `steps`.
std::size_t FirstOf(const std::vector<ScriptedStep>& steps, Kind kind) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == kind) {
            return i;
        }
    }
    // The failure is recorded but does not stop the test, and 0 keeps the caller's index valid in
    // a script that has steps.
    ADD_FAILURE() << "the script has no step of that kind";
    return 0;
}

TEST_F(JournalTest, StoresEveryActionInOrderWithTheStateItLeft) {
    const std::uint32_t seed = 7;
    const auto steps = ScriptGame(seed);
    // The journal is a temporary that is gone at the end of this statement, so the game is
    // complete in the file before the next one opens.
    Finish(*Open(), seed);

    const auto journal = Open();
    const auto games = journal->Games();
    ASSERT_EQ(games.size(), 1U);
    EXPECT_EQ(games[0].ending, RecordedEnding::Finished);
    EXPECT_EQ(games[0].seed, seed);
    EXPECT_EQ(games[0].total, steps.back().after.scoreSheet.GetTotalScore());
    EXPECT_EQ(games[0].doublesUsed, steps.back().after.boosters.scoreDoubleUses);
    const auto actions = journal->Actions(games[0].id);
    ASSERT_EQ(actions.size(), steps.size() - 1); // the end is the game's row, not an action
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].sequence, static_cast<std::int64_t>(i));
        // The kinds are compared as numbers, so ActionKind and the script's Kind must number the
        // same action alike.
        EXPECT_EQ(static_cast<int>(actions[i].kind), static_cast<int>(steps[i].kind));
        EXPECT_EQ(actions[i].locks, steps[i].locks);
        EXPECT_EQ(actions[i].after, steps[i].after);
        EXPECT_EQ(actions[i].faces, steps[i].faces);
        if (steps[i].kind == Kind::Entry) {
            EXPECT_EQ(actions[i].category, steps[i].category);
            EXPECT_EQ(actions[i].score, steps[i].score);
            EXPECT_EQ(actions[i].doubled, steps[i].doubled);
        }
        EXPECT_EQ(actions[i].booster.has_value(), steps[i].kind == Kind::Booster);
    }
    EXPECT_FALSE(journal->InProgress());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JournalTest, AStoppedGameResumesAsItsLastActionLeftItAndGoesOnInTheSameRecord) {
    const std::uint32_t seed = 11;
    const auto steps = ScriptGame(seed);
    // Just started, a roll landed, a lock changed, a double granted, an entry made.
    for (const Kind kind : {Kind::Start, Kind::Roll, Kind::Locks, Kind::Booster, Kind::Entry}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A fresh folder for each kind, or the single game expected below would have those of
        // earlier rounds beside it.
        testutil::TempFolder data;
        // From index to count: a step found at index 4 gives a stop of 5, so steps 0 to 4 are told
        // and steps[stop - 1] is the one looked for.
        const std::size_t stop = FirstOf(steps, kind) + 1;
        TellSteps(*OpenJournal(data.Path(), warnings), steps, 0, stop, seed);

        const auto journal = OpenJournal(data.Path(), warnings);
        const auto left = journal->InProgress();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->state, steps[stop - 1].after);
        EXPECT_EQ(left->locks, steps[stop - 1].locks);
        EXPECT_EQ(left->seed, seed);

        // Goes on at the first step not yet told. That is past the start, so the reopened journal
        // must add to the game it found instead of opening another.
        TellSteps(*journal, steps, stop, steps.size(), seed);
        const auto games = journal->Games();
        ASSERT_EQ(games.size(), 1U);
        EXPECT_EQ(games[0].ending, RecordedEnding::Finished);
        EXPECT_EQ(journal->Actions(games[0].id).size(), steps.size() - 1);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JournalTest, CallsReturnWhileTheFileIsLockedAndAreStoredInOrderOnceItIsFree) {
    const auto steps = ScriptGame(12);
    const auto journal = Open();
    TellSteps(*journal, steps, 0, 5, 12);
    // The five actions must be in the file before the lock is taken, or the count of 5 below could
    // come out lower.
    journal->Flush();
    {
        SixDiceHistory::SqliteDatabase other(folder.Path() / SixDiceHistory::HISTORY_FILE_NAME);
        SixDiceHistory::SqliteTransaction lock(other); // another process's write, holding the file
        TellSteps(*journal, steps, 5, 25, 12);
        // Every call came back, none stored yet: the game never waited for the file.
        EXPECT_EQ(other.QueryInteger("SELECT count(*) FROM actions"), 5);
        lock.Commit();
    }
    // These reads have to include the calls that were waiting: 5 stored before the lock and 20
    // told during it make 25, the last at index 24.
    EXPECT_EQ(journal->InProgress()->state, steps[24].after);
    EXPECT_EQ(journal->Actions(journal->InProgress()->id).size(), 25U);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JournalTest, AnotherGameStartedAbandonsTheOneInProgress) {
    const auto first = ScriptGame(1);
    TellSteps(*Open(), first, 0, first.size() / 2, 1);
    const auto journal = Open();
    const auto second = ScriptGame(2);
    TellSteps(*journal, second, 0, 3, 2);

    const auto games = journal->Games();
    ASSERT_EQ(games.size(), 2U);
    EXPECT_EQ(games[0].ending, RecordedEnding::Abandoned);
    EXPECT_TRUE(games[0].endedAt);
    // An abandoned game keeps the total of its last stored step: of 40 steps, 0 to 19 would be
    // told and index 19 holds that sheet.
    EXPECT_EQ(games[0].total, first[first.size() / 2 - 1].after.scoreSheet.GetTotalScore());
    EXPECT_EQ(games[1].ending, RecordedEnding::InProgress);
    EXPECT_EQ(journal->InProgress()->id, games[1].id);
    // The abandoned game counts as played, the one still in progress does not count yet.
    EXPECT_EQ(journal->Statistics().gamesPlayed, 1);
    EXPECT_EQ(journal->Statistics().gamesFinished, 0);
}

TEST_F(JournalTest, TopGamesAreTheBestFinishedOnesBestFirstWithTheLatestMarked) {
    // Sorted by total, so walking it backwards gives the best first. emplace keeps one entry per
    // total, so the seeds need different totals for the places to match.
    std::map<std::int32_t, std::uint32_t> seedByTotal;
    {
        const auto journal = Open();
        for (std::uint32_t seed = 20; seed < 26; ++seed) {
            Finish(*journal, seed);
            seedByTotal.emplace(ScriptGame(seed).back().after.scoreSheet.GetTotalScore(), seed);
        }
        const auto unfinished = ScriptGame(99);
        TellSteps(*journal, unfinished, 0, unfinished.size() - 1, 99); // the best sheet, never finished
        const auto top = journal->TopGames(3);
        ASSERT_EQ(top.size(), 3U);
        auto best = seedByTotal.rbegin();
        for (std::size_t i = 0; i < top.size(); ++i, ++best) {
            EXPECT_EQ(top[i].place, static_cast<std::int32_t>(i) + 1);
            EXPECT_EQ(top[i].total, best->first);
            EXPECT_EQ(top[i].endedAt.size(), std::string("YYYY-MM-DD HH:MM").size());
        }
        const auto all = journal->TopGames(10);
        // Ten are asked for and six are finished: the list is simply shorter, and the unfinished
        // seventh game stays out.
        EXPECT_EQ(all.size(), 6U);
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& game) { return game.isLatest; }), 1);
        const auto latest =
            std::find_if(all.begin(), all.end(), [](const auto& game) { return game.isLatest; });
        ASSERT_NE(latest, all.end());
        // Games are listed in the order they began: seeds 20 to 25 take indexes 0 to 5, the
        // unfinished game index 6.
        EXPECT_EQ(latest->id, journal->Games()[5].id); // seed 25's, the last to end
    }
    // A new run has ended no game yet.
    const auto top = Open()->TopGames(10);
    EXPECT_TRUE(std::none_of(top.begin(), top.end(), [](const auto& game) { return game.isLatest; }));
}

TEST_F(JournalTest, StatisticsAreTheTallyOfTheFinishedSheetsInTheOrderTheyEnded) {
    SixDiceGame::StatisticsTally expected(150);
    SixDiceHistory::JournalOptions options;
    options.dataFolder = folder.Path();
    options.streakThreshold = 150;
    {
        SixDiceHistory::SqliteGameJournal journal(options);
        for (std::uint32_t seed = 30; seed < 42; ++seed) {
            Finish(journal, seed);
            // Added in the order the journal ends them, since a streak depends on which games
            // follow each other.
            expected.AddFinished(ScriptGame(seed).back().after.scoreSheet);
        }
        const auto abandoned = ScriptGame(50);
        TellSteps(journal, abandoned, 0, 5, 50);
        journal.GameEnded(SixDiceGame::GameEnding::Abandoned, abandoned[4].after);
        expected.AddAbandoned();
    }
    const SixDiceHistory::SqliteGameJournal journal(options);
    const SixDiceGame::GameStatistics figures = journal.Statistics();
    const SixDiceGame::GameStatistics want = expected.Figures();
    EXPECT_EQ(figures.gamesPlayed, 13);
    EXPECT_EQ(figures.gamesFinished, 12);
    EXPECT_EQ(figures.meanTotal, want.meanTotal);
    EXPECT_EQ(figures.bestTotal, want.bestTotal);
    EXPECT_EQ(figures.bonusRate, want.bonusRate);
    EXPECT_EQ(figures.histogram, want.histogram);
    EXPECT_EQ(figures.bestStreak, want.bestStreak);
    EXPECT_EQ(figures.streakThreshold, 150);
    // Stops here on a mismatch, as the loop indexes both lists by the size of one.
    ASSERT_EQ(figures.categories.size(), want.categories.size());
    for (std::size_t i = 0; i < want.categories.size(); ++i) {
        EXPECT_EQ(figures.categories[i].mean, want.categories[i].mean) << i;
        EXPECT_EQ(figures.categories[i].zeroRate, want.categories[i].zeroRate) << i;
    }
}

} // namespace
