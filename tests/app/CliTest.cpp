// Runs `sixdice` subcommands as a player or a script would and checks stdout, stderr and the exit code.
#include "RunProgram.h"
#include "rules/CategoryHelp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testutil::ProgramOutcome;

namespace {

// The input becomes the program's standard input and is empty by default. Nothing passes through a
// shell, so arguments need no quoting.
ProgramOutcome RunSixdice(const std::vector<std::string>& args, const std::string& input = "") {
    return testutil::RunProgram({.path = SIXDICE_BINARY, .arguments = args, .input = input});
}

// A /bin/sh command line (a pipeline of other programs); `arguments` are its "$1", "$2"...
ProgramOutcome RunShell(const std::string& commandLine, const std::vector<std::string>& arguments = {}) {
    // With -c the shell takes the first word after the command line as $0. The "sh" fills that
    // place, so the caller's arguments begin at $1.
    std::vector<std::string> shell = {"-c", commandLine, "sh"};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return testutil::RunProgram({.path = "/bin/sh", .arguments = shell});
}

// The && makes the exit code 0 just when both programs are found, which lets a test skip itself
// where they are not installed.
bool HaveGzipAndBase64() {
    return RunShell("command -v gzip && command -v base64").exitCode == 0;
}

} // namespace

// Three 3s give Threes 9 and three 5s give Fives 15, while DiceDao and Stew show the sum of the
// dice, 24. The whole output is compared, so a changed order, name or line break fails as well as
// a wrong score.
TEST(CliScore, PrintsTwentyTwoLinesInCategoryOrder) {
    const ProgramOutcome run = RunSixdice({"score", "3", "3", "3", "5", "5", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Ones 0\nTwos 0\nThrees 9\nFours 0\nFives 15\nSixes 0\nBonus 0\nThreeOfAKind 30\n"
              "FourOfAKind 0\nFiveOfAKind 0\nSixOfAKind 0\nThreeWithTwo 40\nFourWithTwo 0\nAirplane 0\n"
              "ThreePairs 0\nContinuousThreePairs 0\nDoubleThreeOfAKind 85\nSmallStraight 0\n"
              "BigStraight 0\nFullStraight 0\nDiceDao 24\nStew 24\n");
}

TEST(CliScore, BadHandsAreUsageErrors) {
    // Too few dice, too many, a face above and below the range, a letter, a decimal number and no
    // dice at all. Each must exit with 2 and leave stdout empty, so a script reading the scores
    // gets none for a bad hand.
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
        const ProgramOutcome run = RunSixdice(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, ::testing::Not(IsEmpty()));
    }
}

TEST(CliExplain, AcceptsEveryFormOfACategoryName) {
    const std::string expected =
        SixDiceGame::GetCategoryIntroduction(SixDiceGame::ScoreCategory::ThreeWithTwo) + "\n";
    // The enumerator's name, the Chinese name, the English name with spaces and the number.
    // Numbers count from 1 in category order, where Bonus is 7 and ThreeWithTwo is 12.
    for (const char* name : {"ThreeWithTwo", "三带二", "Three With Two", "12"}) {
        SCOPED_TRACE(name);
        const ProgramOutcome run = RunSixdice({"explain", name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

TEST(CliExplain, UnknownCategoryListsTheAcceptedNames) {
    const ProgramOutcome run = RunSixdice({"explain", "Yahtzee"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(run.err, HasSubstr("Yahtzee"));
    // Stew is the last of the 22 categories, so finding its line shows that the list reaches the
    // end.
    EXPECT_THAT(run.err, HasSubstr("22  Stew | 铁锅炖 | Stew"));
}

TEST(CliText, PackUnpackRoundTripThroughArgumentsAndStdin) {
    // Characters of several bytes and a line break inside the text, both of which the round trip
    // must keep.
    const std::string text = "骰子 dice\n第二行";
    const ProgramOutcome packed = RunSixdice({"pack", "-"}, text);
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    ASSERT_EQ(packed.out.back(), '\n');
    // The newline that ends the output is not part of the packed text, so it is cut before the
    // text goes in as an argument.
    const std::string packedText = packed.out.substr(0, packed.out.size() - 1);

    const ProgramOutcome fromArgument = RunSixdice({"unpack", packedText});
    EXPECT_EQ(fromArgument.exitCode, 0) << fromArgument.err;
    EXPECT_EQ(fromArgument.out, text + "\n");

    // Here the newline stays, as it would in a real pipe from pack to unpack, and unpack has to
    // accept it.
    const ProgramOutcome fromPipe = RunSixdice({"unpack", "-"}, packed.out);
    EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.err;
    EXPECT_EQ(fromPipe.out, text + "\n");
}

TEST(CliText, Md5OfArgumentAndOfStdin) {
    EXPECT_EQ(RunSixdice({"md5", "abc"}).out, "900150983cd24fb0d6963f7d28e17f72\n");
    // Empty standard input is valid input: it gets a digest and not an error.
    EXPECT_EQ(RunSixdice({"md5", "-"}, "").out, "d41d8cd98f00b204e9800998ecf8427e\n");
}

TEST(CliText, BadPackedTextIsAClearUsageError) {
    // The first has a space and an exclamation mark, which base64 does not use. The other two
    // contain base64 characters only, so passing that check is not enough to be packed text.
    for (const char* bad : {"not base64!", "aGVsbG8=", "H4sI"}) {
        SCOPED_TRACE(bad);
        const ProgramOutcome run = RunSixdice({"unpack", bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("packed text: "));
    }
}

TEST(CliText, UnpackReadsWhatGzipAndBase64Write) {
    if (!HaveGzipAndBase64()) {
        GTEST_SKIP() << "gzip or base64 is not installed";
    }
    const std::string text = "掷骰子，选一格记分。Roll up to three times a turn, then score one box.\n";
    // The text travels as "$1" and is printed with '%s', so neither the shell nor printf
    // interprets it or adds a newline.
    const std::string packed = RunShell("printf '%s' \"$1\" | gzip -c | base64", {text}).out;
    // The first newline must not be the last character, otherwise the output is a single line and
    // the test would not show that unpack reads wrapped base64.
    ASSERT_NE(packed.find('\n'), packed.size() - 1) << "base64 should have wrapped the line";
    const ProgramOutcome run = RunSixdice({"unpack", "-"}, packed);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The text already ends in a newline and unpack adds its own, so the output ends in two.
    EXPECT_EQ(run.out, text + "\n");
}

// 64 MiB and one byte of zeros, in one gzip member or two: about 90 KB of packed text.
TEST(CliText, UnpackRefusesAGzipBomb) {
    if (!HaveGzipAndBase64()) {
        GTEST_SKIP() << "gzip or base64 is not installed";
    }
    // 64 MiB is 67108864 bytes, and both commands make 67108865. In the second, neither member is
    // over the limit alone (33554432 and 33554433), so the limit has to hold for their sum.
    for (const char* bomb :
         {"head -c 67108865 /dev/zero | gzip -c | base64",
          "(head -c 33554432 /dev/zero | gzip -c; head -c 33554433 /dev/zero | gzip -c) | base64"}) {
        SCOPED_TRACE(bomb);
        const ProgramOutcome run = RunSixdice({"unpack", "-"}, RunShell(bomb).out);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("packed text: its text is longer than 64 MiB"));
    }
}

TEST(CliText, PackRefusesTextThatIsNotUtf8) {
    // In UTF-8 the byte E9 opens a character of three bytes, but the text ends there. Positions
    // count from 1, so it is byte 4 of 4.
    const ProgramOutcome fromArgument = RunSixdice({"pack", "caf\xE9"});
    EXPECT_EQ(fromArgument.exitCode, 2);
    EXPECT_THAT(fromArgument.out, IsEmpty());
    EXPECT_THAT(fromArgument.err, HasSubstr("text to pack: not UTF-8 (byte 4 of 4"));

    // NUL is UTF-8; the byte after it is not.
    const ProgramOutcome fromPipe = RunSixdice({"pack", "-"}, std::string{"ok\0\xFF", 4});
    EXPECT_EQ(fromPipe.exitCode, 2);
    // The count of 4 includes the NUL: o, k, NUL, FF. Text cut at the NUL would be two valid bytes
    // and would pass.
    EXPECT_THAT(fromPipe.err, HasSubstr("not UTF-8 (byte 4 of 4"));
}

// A pasted page or binary junk comes back cut to 40 characters and escaped, so the message stays readable.
TEST(CliErrors, EchoedArgumentsAreCutAndEscaped) {
    const auto category = [](const std::string& echo) { return "unknown category '" + echo + "'; use"; };
    std::string fortyOneDice;
    for (int i = 0; i < 41; ++i) {
        fortyOneDice += "骰";
    }
    // This character takes 3 bytes in UTF-8, so 120 bytes are exactly 40 characters. The limit
    // counts characters: a cut after 40 bytes would fall inside one.
    const std::string fortyDice = fortyOneDice.substr(0, 40 * 3);
    // Bytes that are not UTF-8 and control characters come back as \xNN, even C2 85, which is
    // valid UTF-8 but a control character. A backslash is doubled, so a typed \xFF cannot be
    // mistaken for an escaped byte. Exactly 40 characters get no ellipsis; 41 do.
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"100 KB", {"explain", std::string(100'000, 'x')}, category(std::string(40, 'x') + "…")},
        {"100 KB die",
         {"score", "1", "2", "3", "4", "5", std::string(100'000, '7')},
         "a die shows 1 to 6, not '" + std::string(40, '7') + "…'\n"},
        {"not UTF-8",
         {"explain", "\xFF\xFE"
                     "ab\xE4\xB8"},
         category("\\xFF\\xFEab\\xE4\\xB8")},
        {"terminal controls", {"explain", "red\x1B[31m\r\xC2\x85"}, category("red\\x1B[31m\\x0D\\xC2\\x85")},
        {"backslash", {"explain", "a\\xFF"}, category("a\\\\xFF")},
        {"forty characters", {"explain", fortyDice}, category(fortyDice)},
        {"cut at a character's end", {"explain", fortyOneDice}, category(fortyDice + "…")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProgramOutcome run = RunSixdice(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        // Bounds the whole of stderr, so a 100,000-character argument cannot slip back in
        // elsewhere in the message.
        EXPECT_LT(run.err.size(), 2000U);
    }
}

TEST(CliHelp, EverySubcommandHasHelp) {
    for (const char* command : {"score", "explain", "pack", "unpack", "md5"}) {
        SCOPED_TRACE(command);
        const ProgramOutcome run = RunSixdice({command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.out, HasSubstr(command));
    }
    const ProgramOutcome top = RunSixdice({"--help"});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_THAT(top.out, HasSubstr("explain"));
    EXPECT_THAT(top.out, HasSubstr("play"));
}

// The version is the build's project version; it is not an error, so it goes to stdout with exit code 0.
TEST(CliVersion, PrintsTheProjectVersion) {
    const ProgramOutcome run = RunSixdice({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "sixdice " SIXDICE_PROJECT_VERSION "\n");
    EXPECT_THAT(run.err, IsEmpty());
}

// `sixdice` alone opens the window; without a display it says how to play instead.
TEST(CliPlay, WithoutDisplaySaysHowToPlay) {
    // Cleared in the test's own process, for the programs it starts to inherit, and not restored
    // afterwards.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        ::unsetenv(name);
    }
    // The empty list is the bare command, which must behave as `play` does.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"play"}}) {
        SCOPED_TRACE(args.empty() ? "bare" : args[0]);
        const ProgramOutcome run = RunSixdice(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_THAT(run.err, HasSubstr("desktop session"));
        // -a: a display number that is free, so a busy :99 does not stop it
        EXPECT_THAT(run.err, HasSubstr("xvfb-run -a -s \"-screen 0 1080x1920x24\" sixdice"));
    }
    // Month 13 does not exist. The display is still unset here, yet the message must be about the
    // option, with the usage exit code 2.
    const ProgramOutcome badTime = RunSixdice({"play", "--local-time", "2026-13-01 10:00"});
    EXPECT_EQ(badTime.exitCode, 2);
    EXPECT_THAT(badTime.err, HasSubstr("--local-time"));
}
