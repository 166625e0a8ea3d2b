// `sixdice advise` and `sixdice solve` as the real binary: the ranking with and without a table, and
// bad input refused with exit code 2.
#include "RunProgram.h"
#include "TempFolder.h"
#include "solver/Solver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using namespace SixDiceGame::Solver;

// Points the program's cache folder at the caller's temporary one, so a table in the user's own
// cache cannot turn an estimate into an exact answer.
testutil::ProgramOutcome RunSixDice(std::vector<std::string> arguments, const std::filesystem::path& cache) {
    testutil::Program program;
    program.path = SIXDICE_BINARY;
    program.arguments = std::move(arguments);
    program.environment = {"XDG_CACHE_HOME=" + cache.string()};
    return testutil::RunProgram(program);
}

// Every row but FullStraight filled: the upper rows at 63, each lower row at 10.
std::vector<std::string> LastTurnArguments() {
    std::vector<std::string> arguments{"advise", "--hand", "5", "1", "2", "5", "3", "4", "--json"};
    // Ones carries the whole upper subtotal. Bonus is not listed because the command refuses it as
    // input; at 63 the program has to work out the 80 itself.
    for (const char* filled : {"Ones=63",
                               "Twos=0",
                               "Threes=0",
                               "Fours=0",
                               "Fives=0",
                               "Sixes=0",
                               "ThreeOfAKind=10",
                               "FourOfAKind=10",
                               "FiveOfAKind=10",
                               "SixOfAKind=10",
                               "ThreeWithTwo=10",
                               "FourWithTwo=10",
                               "Airplane=10",
                               "ThreePairs=10",
                               "ContinuousThreePairs=10",
                               "DoubleThreeOfAKind=10",
                               "SmallStraight=10",
                               "BigStraight=10",
                               "DiceDao=10",
                               "Stew=10"}) {
        // The flag is repeated for each row, one NAME=points pair at a time.
        arguments.insert(arguments.end(), {"--filled", filled});
    }
    return arguments;
}

TEST(AdviseCommand, WithoutATableRanksByThisTurnsPointsAndSaysSo) {
    const testutil::TempFolder cache;
    const testutil::ProgramOutcome outcome = RunSixDice(
        {"advise", "--hand", "1", "2", "3", "4", "5", "5", "--locked", "5", "6", "--json"}, cache.Path());
    // Stops the test here on failure, since the output would not be JSON worth parsing.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const nlohmann::json advice = nlohmann::json::parse(outcome.out);
    EXPECT_FALSE(advice["exact"]);
    EXPECT_THAT(advice["source"].get<std::string>(), ::testing::HasSubstr("one-turn estimate"));
    // Locking two dice does not shorten the list: the hand still has 2^4 * 3 - 1 = 47 different
    // keeps short of all six dice.
    EXPECT_EQ(advice["keeps"].size(), 47U);
    // Nothing is filled, so each row but Bonus is on offer.
    EXPECT_EQ(advice["entries"].size(), 21U);
    EXPECT_EQ(advice["entries"][0]["category"], "BigStraight");
    // The sheet is empty, so the expected total is just what this entry scores for 1 to 5.
    EXPECT_DOUBLE_EQ(advice["entries"][0]["expectedTotal"].get<double>(), 55.0);
    // Locked numbers are places counted from 1, not faces: no die here shows a six, and places 5
    // and 6 hold the two fives.
    EXPECT_EQ(advice["locked"]["places"], nlohmann::json({5, 6}));
}

TEST(AdviseCommand, WithATableRanksExactlyAndCountsAnExtraRoll) {
    const testutil::TempFolder cache;
    const std::filesystem::path table = cache.Path() / "end-game.table";
    SolveRequest request;
    request.lowestLayer = 20;
    // The table must be on disk before the program starts, as it is handed over by path to another
    // process.
    ASSERT_TRUE(LoadOrSolve(table, request).table.has_value());
    // Two rolls are what remains after a normal first roll; three stands for an extra roll in
    // hand.
    for (const int rollsLeft : {2, 3}) {
        // Built afresh for each pass, or the second run would be given --table and --rolls-left
        // twice.
        std::vector<std::string> arguments = LastTurnArguments();
        arguments.insert(arguments.end(),
                         {"--table", table.string(), "--rolls-left", std::to_string(rollsLeft)});
        const testutil::ProgramOutcome outcome = RunSixDice(arguments, cache.Path());
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        const nlohmann::json advice = nlohmann::json::parse(outcome.out);
        EXPECT_TRUE(advice["exact"]);
        // Places 1, 2, 3, 5 and 6 hold 5, 1, 2, 3 and 4. The second five, at place 4, is the one
        // to roll.
        EXPECT_EQ(advice["keeps"][0]["places"], nlohmann::json({1, 2, 3, 5, 6}));
        // Upper rows, settled bonus and fourteen lower rows at 10, or 283. The straight adds about
        // 25.97 with two rolls and 35.81 with three.
        const double total = 63 + 80 + 14 * 10;
        EXPECT_NEAR(advice["keeps"][0]["expectedTotal"].get<double>(),
                    total + 85 * (1 - std::pow(5.0 / 6.0, rollsLeft)), 0.02);
    }
}

TEST(AdviseCommand, RefusesBadInputWithExitCode2) {
    const testutil::TempFolder cache;
    // Among the inputs are a face of 7, a row without points, a place beyond the sixth die, too
    // many rolls left and zero threads. Each list is otherwise well formed, so the refusal can be
    // put down to that one argument.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"advise", "--hand", "1", "2", "3", "4", "5", "7"},
             {"advise", "--hand", "1", "2", "3", "4", "5", "6", "--filled", "Bonus=80"},
             {"advise", "--hand", "1", "2", "3", "4", "5", "6", "--filled", "Ones=1", "--filled", "1=2"},
             {"advise", "--hand", "1", "2", "3", "4", "5", "6", "--filled", "Ones"},
             {"advise", "--hand", "1", "2", "3", "4", "5", "6", "--locked", "7"},
             {"advise", "--hand", "1", "2", "3", "4", "5", "6", "--rolls-left", "6"},
             {"solve", "--threads", "0"}}) {
        const testutil::ProgramOutcome outcome = RunSixDice(arguments, cache.Path());
        // The arguments are printed because the loop has no trace to tell which list failed.
        EXPECT_EQ(outcome.exitCode, 2) << ::testing::PrintToString(arguments) << outcome.out;
        // The reason must go to the error stream, so that a caller reading the JSON output never
        // has to look for it there.
        EXPECT_FALSE(outcome.err.empty());
    }
}

} // namespace
