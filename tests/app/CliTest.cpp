// Runs `sixdice` subcommands as a player or a script would and checks stdout, stderr and the exit code.
#include "rules/CategoryHelp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single-quotes an argument for /bin/sh.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

RunResult RunSixdice(const std::vector<std::string>& args, const std::string& input = "") {
    const auto dir = std::filesystem::temp_directory_path() / ("sixdice_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = Quoted(SIXDICE_BINARY);
    for (const std::string& arg : args) {
        command += ' ' + Quoted(arg);
    }
    command += " <" + Quoted((dir / "in").string()) + " >" + Quoted((dir / "out").string()) + " 2>" +
               Quoted((dir / "err").string());
    const int status = std::system(command.c_str());
    RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"),
                     ReadFile(dir / "err")};
    std::filesystem::remove_all(dir);
    return result;
}

} // namespace

TEST(CliScore, PrintsTwentyTwoLinesInCategoryOrder) {
    const RunResult run = RunSixdice({"score", "3", "3", "3", "5", "5", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Ones 0\nTwos 0\nThrees 9\nFours 0\nFives 15\nSixes 0\nBonus 0\nThreeOfAKind 30\n"
              "FourOfAKind 0\nFiveOfAKind 0\nSixOfAKind 0\nThreeWithTwo 40\nFourWithTwo 0\nAirplane 0\n"
              "ThreePairs 0\nContinuousThreePairs 0\nDoubleThreeOfAKind 85\nSmallStraight 0\n"
              "BigStraight 0\nFullStraight 0\nDiceDao 24\nStew 24\n");
}

TEST(CliScore, BadHandsAreUsageErrors) {
    const std::vector<std::vector<std::string>> badHands = {
        {"score", "1", "2", "3", "4", "5"},
        {"score", "1", "2", "3", "4", "5", "6", "6"},
        {"score", "1", "2", "3", "4", "5", "7"},
        {"score", "0", "2", "3", "4", "5", "6"},
        {"score", "1", "2", "3", "4", "5", "x"},
        {"score", "1", "2", "3", "4", "5", "6.0"},
        {"score"},
    };
    for (const auto& args : badHands) {
        const RunResult run = RunSixdice(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, ::testing::Not(IsEmpty()));
    }
}

TEST(CliExplain, AcceptsEveryFormOfACategoryName) {
    const std::string expected =
        SixDiceGame::GetCategoryIntroduction(SixDiceGame::ScoreCategory::ThreeWithTwo) + "\n";
    for (const char* name : {"ThreeWithTwo", "三带二", "Three With Two", "12"}) {
        SCOPED_TRACE(name);
        const RunResult run = RunSixdice({"explain", name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

TEST(CliExplain, UnknownCategoryListsTheAcceptedNames) {
    const RunResult run = RunSixdice({"explain", "Yahtzee"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(run.err, HasSubstr("Yahtzee"));
    EXPECT_THAT(run.err, HasSubstr("22  Stew | 铁锅炖 | Stew"));
}

TEST(CliText, PackUnpackRoundTripThroughArgumentsAndStdin) {
    const std::string text = "骰子 dice\n第二行";
    const RunResult packed = RunSixdice({"pack", "-"}, text);
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    ASSERT_EQ(packed.out.back(), '\n');
    const std::string packedText = packed.out.substr(0, packed.out.size() - 1);

    const RunResult fromArgument = RunSixdice({"unpack", packedText});
    EXPECT_EQ(fromArgument.exitCode, 0) << fromArgument.err;
    EXPECT_EQ(fromArgument.out, text + "\n");

    const RunResult fromPipe = RunSixdice({"unpack", "-"}, packed.out);
    EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.err;
    EXPECT_EQ(fromPipe.out, text + "\n");
}

TEST(CliText, Md5OfArgumentAndOfStdin) {
    EXPECT_EQ(RunSixdice({"md5", "abc"}).out, "900150983cd24fb0d6963f7d28e17f72\n");
    EXPECT_EQ(RunSixdice({"md5", "-"}, "").out, "d41d8cd98f00b204e9800998ecf8427e\n");
}

TEST(CliText, BadPackedTextIsAClearUsageError) {
    for (const char* bad : {"not base64!", "aGVsbG8=", "H4sI"}) {
        SCOPED_TRACE(bad);
        const RunResult run = RunSixdice({"unpack", bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("packed text: "));
    }
}

TEST(CliHelp, EverySubcommandHasHelp) {
    for (const char* command : {"score", "explain", "pack", "unpack", "md5"}) {
        SCOPED_TRACE(command);
        const RunResult run = RunSixdice({command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.out, HasSubstr(command));
    }
    const RunResult top = RunSixdice({"--help"});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_THAT(top.out, HasSubstr("explain"));
    EXPECT_THAT(top.out, HasSubstr("play"));
}

// `sixdice` alone opens the window; without a display it says how to play instead.
TEST(CliPlay, WithoutDisplaySaysHowToPlay) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        ::unsetenv(name);
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"play"}}) {
        SCOPED_TRACE(args.empty() ? "bare" : args[0]);
        const RunResult run = RunSixdice(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_THAT(run.err, HasSubstr("desktop session"));
        EXPECT_THAT(run.err, HasSubstr("xvfb-run"));
    }
    const RunResult badTime = RunSixdice({"play", "--local-time", "2026-13-01 10:00"});
    EXPECT_EQ(badTime.exitCode, 2);
    EXPECT_THAT(badTime.err, HasSubstr("--local-time"));
}
