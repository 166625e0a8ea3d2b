// `sixdice history` and `sixdice stats` as the real binary, over a history written by the journal: the
// same games and figures the journal reads back, and clear errors for bad input.
#include "JournalTestSupport.h"
#include "RunProgram.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using ::testing::HasSubstr;
using testutil::ProgramOutcome;

// Output and errors are read apart here: the bad-input test wants its message in `err` and nothing
// at all in `out`.
ProgramOutcome RunSixdice(const std::vector<std::string>& args) {
    return testutil::RunProgram({.path = SIXDICE_BINARY, .arguments = args});
}

// getline drops the newline and adds no empty line for a final one, so "a\nb\n" gives 2 lines and
// the size checks below can count printed rows directly. Empty lines in between are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A row of the high-score table: place, total and the local time the game ended.
std::string RowOfTop(int place, std::int32_t total) {
    // MatchesRegex must match the whole line, so this is the full row: place 1 with total 300
    // gives " +1 +300" and then the time. " +" takes padding of any width. Only the shape of the
    // time is checked, since its value depends on when the test runs.
    std::string pattern = " +";
    pattern += std::to_string(place);
    pattern += " +";
    pattern += std::to_string(total);
    pattern += "  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}";
    return pattern;
}

// The journal writes the history in the test's own process, then the binary reads the same folder
// as another process. The members keep what the journal itself reported, for the tests to compare
// with.
class HistoryCommands : public ::testing::Test {
protected:
    // Three finished games and one left in progress.
    void SetUp() override {
        std::vector<std::string> warnings;
        const auto journal = testutil::OpenJournal(folder.Path(), warnings);
        // Seeds are told in order into an empty folder, so totals[0] belongs to the game with id 1
        // and seed 1, which the CSV test relies on.
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            const auto steps = testutil::ScriptGame(seed);
            testutil::TellSteps(*journal, steps, 0, steps.size(), seed);
            totals.push_back(steps.back().after.scoreSheet.GetTotalScore());
        }
        // Only the first 10 steps are told, so this game never ends: "in progress" in the CSV, a
        // null end time and ten actions in the JSON.
        const auto left = testutil::ScriptGame(4);
        testutil::TellSteps(*journal, left, 0, 10, 4);
        statistics = journal->Statistics();
        actionsOfFirst = journal->Actions(journal->Games()[0].id).size();
    }
    // Each command must go through this or name the folder itself, or it would not read the test's
    // history.
    std::vector<std::string> In(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(folder.Path().string());
        return args;
    }

    testutil::TempFolder folder;
    std::vector<std::int32_t> totals;
    SixDiceGame::GameStatistics statistics;
    std::size_t actionsOfFirst = 0;
};

TEST_F(HistoryCommands, TopPrintsTheBestFinishedGamesBestFirst) {
    const ProgramOutcome run = RunSixdice(In({"history", "--top", "2"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Sorting through reverse iterators puts the largest first: 250, 310, 280 becomes 310, 280,
    // 250. The fixture is built anew for each test, so the changed order reaches no other one.
    std::sort(totals.rbegin(), totals.rend());
    const auto lines = Lines(run.out);
    // The header and the two rows asked for; the third finished game is cut off.
    ASSERT_EQ(lines.size(), 3U) << run.out;
    EXPECT_THAT(lines[1], ::testing::MatchesRegex(RowOfTop(1, totals[0])));
    EXPECT_THAT(lines[2], ::testing::MatchesRegex(RowOfTop(2, totals[1])));
}

TEST_F(HistoryCommands, CsvHasARowPerGameAndJsonEveryAction) {
    const ProgramOutcome csv = RunSixdice(In({"history", "--csv"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto rows = Lines(csv.out);
    // The header, three finished games and the one in progress.
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[0], "id,started_at,ended_at,ending,seed,total,bonus,extra_rolls_used,doubles_used");
    EXPECT_THAT(rows[1], ::testing::MatchesRegex("1,[0-9-]+ [0-9:]+,[0-9-]+ [0-9:]+,finished,1," +
                                                 std::to_string(totals[0]) + ",[0-9]+,0,[01]"));
    // The two commas in a row are the empty end time of the unfinished game.
    EXPECT_THAT(rows[4], ::testing::MatchesRegex("4,[0-9-]+ [0-9:]+,,in progress,4,.*"));

    const ProgramOutcome json = RunSixdice(In({"history", "--json"}));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto games = nlohmann::json::parse(json.out);
    ASSERT_EQ(games.size(), 4U);
    EXPECT_EQ(games[0]["total"], totals[0]);
    EXPECT_EQ(games[0]["actions"].size(), actionsOfFirst);
    EXPECT_EQ(games[0]["actions"][1]["kind"], "roll");
    EXPECT_EQ(games[0]["actions"][1]["faces"].size(), 6U);
    EXPECT_EQ(games[3]["endedAt"], nullptr);
    EXPECT_EQ(games[3]["actions"].size(), 10U);
}

TEST_F(HistoryCommands, StatsPrintTheJournalsFigures) {
    const ProgramOutcome json = RunSixdice(In({"stats", "--json"}));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto figures = nlohmann::json::parse(json.out);
    // The unfinished game does not count as played here, although the history lists four games.
    EXPECT_EQ(figures["gamesPlayed"], 3);
    EXPECT_EQ(figures["gamesFinished"], 3);
    EXPECT_EQ(figures["bestTotal"], statistics.bestTotal);
    EXPECT_EQ(figures["meanTotal"], statistics.meanTotal);
    // The 21 categories a player enters, and Bonus.
    EXPECT_EQ(figures["categories"].size(), 22U);
    EXPECT_EQ(figures["histogram"].size(), statistics.histogram.size());
    EXPECT_EQ(figures["streakThreshold"], 300);

    // With a threshold of 0 no finished game breaks the streak, so it spans all three.
    const ProgramOutcome low = RunSixdice(In({"stats", "--json", "--streak-threshold", "0"}));
    EXPECT_EQ(nlohmann::json::parse(low.out)["bestStreak"], 3);

    const ProgramOutcome table = RunSixdice(In({"stats"}));
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // The newline right after the 3 makes it the whole figure, so 30 would not pass.
    EXPECT_THAT(table.out, HasSubstr("games finished                 3\n"));
    EXPECT_THAT(table.out, HasSubstr("<- mean"));
    for (const std::string& line : Lines(table.out)) {
        EXPECT_FALSE(line.ends_with(' ')) << "'" << line << "'";
    }
    // The leading newline ties "Stew" to the start of a line, where its category row begins.
    EXPECT_THAT(table.out, HasSubstr("\nStew "));
}

// Without a history the commands still succeed with an empty result, and reading must not create
// the file it looked for.
TEST(HistoryCommandsWithoutHistory, ReadNoGameAndMakeNoFile) {
    testutil::TempFolder folder;
    const ProgramOutcome top = RunSixdice({"history", "--top", "10", "--data-dir", folder.Path().string()});
    EXPECT_EQ(top.exitCode, 0) << top.err;
    EXPECT_EQ(top.out, "place  total  ended\n");
    const ProgramOutcome stats = RunSixdice({"stats", "--json", "--data-dir", folder.Path().string()});
    EXPECT_EQ(nlohmann::json::parse(stats.out)["gamesPlayed"], 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(HistoryCommandsWithoutHistory, BadInputIsAClearError) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // `says` is only a part of the expected message: enough to show which option was refused,
    // without fixing the full wording.
    for (const Case& c : std::vector<Case>{{{"history"}, "history needs one of --top N, --csv or --json"},
                                           {{"history", "--top", "0"}, "--top"},
                                           {{"history", "--top", "ten"}, "--top"},
                                           {{"history", "--csv", "--json"}, "excludes"},
                                           {{"stats", "--streak-threshold", "-5"}, "--streak-threshold"}}) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        testutil::TempFolder folder;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", folder.Path().string()});
        const ProgramOutcome run = RunSixdice(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(c.says));
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
