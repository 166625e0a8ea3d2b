// Two processes writing one history at once: SQLite's locks and the busy timeout keep the file sound,
// and the kept sums agree with the games' rows.
#include "JournalTestSupport.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "history/SqliteDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(TwoProcesses, WritingOneHistoryAtOnceNeverDamageIt) {
    testutil::TempFolder folder;
    const std::string games = "30";
    testutil::RunningProgram first(
        {.path = DRIVER_BINARY, .arguments = {folder.Path().string(), games, "1", "--no-resume"}});
    testutil::RunningProgram second(
        {.path = DRIVER_BINARY, .arguments = {folder.Path().string(), games, "1", "--no-resume"}});
    const testutil::ProgramOutcome one = first.Wait();
    const testutil::ProgramOutcome two = second.Wait();
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(one.err + two.err, "");

    ASSERT_EQ(testutil::IntegrityOf(folder.Path()), "ok");
    SixDiceHistory::SqliteDatabase db(folder.Path() / SixDiceHistory::HISTORY_FILE_NAME);
    EXPECT_GE(db.QueryInteger("SELECT count(*) FROM games WHERE ending = 1"), 30);
    EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM games WHERE ending = 0"), 0);
    // Every finished game's total is in the kept category sums exactly once.
    EXPECT_EQ(db.QueryInteger("SELECT sum(score_sum) FROM category_sums"),
              db.QueryInteger("SELECT sum(total) FROM games WHERE ending = 1"));
    EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM actions a LEFT JOIN games g ON g.id = a.game_id "
                              "WHERE g.id IS NULL"),
              0);
}

} // namespace
