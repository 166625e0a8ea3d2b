// The run-a-program helper: what reaches the program and what comes back, and a program that does not
// end in time, cannot start or dies of a signal.
#include "RunProgram.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using testutil::Program;
using testutil::ProgramOutcome;
using testutil::RunProgram;

// Runs short shell command lines through RunProgram and RunningProgram and checks what goes in and
// what comes back. Shell builds the Program that most tests start from and then adjust with
// arguments, input or a time limit. Where the helper is expected to report a failure, the test
// catches that report so that it does not fail itself.
Program Shell(const std::string& commandLine) {
    return {.path = "/bin/sh", .arguments = {"-c", commandLine}};
}

TEST(RunProgram, InputArgumentsAndEnvironmentGoInOutputErrorsAndExitCodeComeBack) {
    Program program = Shell("cat; printf '%s|%s|%s' \"$0\" \"$SIXDICE_PROBE\" \"$HOME\" >&2; exit 3");
    // After "-c" and the command line, sh takes the next argument as $0, which the command prints.
    program.arguments.push_back("first argument");
    program.environment = {"SIXDICE_PROBE=added", "HOME=/replaced"};
    // The length is given because a plain literal would end at the null byte; it shows that input
    // passes through byte for byte.
    program.input = std::string("in\0put", 6);
    const ProgramOutcome outcome = RunProgram(program);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.out, std::string("in\0put", 6));
    EXPECT_EQ(outcome.err, "first argument|added|/replaced");
}

TEST(RunProgram, ErrorsJoinTheOutputInTheOrderWritten) {
    Program program = Shell("echo one; echo two >&2; echo three");
    program.errorIntoOutput = true;
    const ProgramOutcome outcome = RunProgram(program);
    EXPECT_EQ(outcome.out, "one\ntwo\nthree\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(RunProgram, TroubleIsExitCodeMinusOneAndOnlyATimeLimitOrAFailedStartFailsTheTest) {
    // $$ is the shell's own process id, so it dies of a signal, which by itself is no test
    // failure.
    EXPECT_EQ(RunProgram(Shell("kill -KILL $$")).exitCode, -1);

    Program hung = Shell("sleep 30");
    hung.timeLimit = std::chrono::seconds(1);
    ProgramOutcome outcome;
    // The expected text starts inside the path's closing quote, because streaming a path puts it
    // in quotes.
    EXPECT_NONFATAL_FAILURE(outcome = RunProgram(hung), "/bin/sh\" did not end within 1 s");
    EXPECT_EQ(outcome.exitCode, -1);

    EXPECT_NONFATAL_FAILURE(outcome = RunProgram({.path = "/no/such/program"}), "cannot start");
    EXPECT_EQ(outcome.exitCode, -1);
}

TEST(RunningProgram, HasEndedLeavesTheExitCodeToWait) {
    testutil::RunningProgram program(Shell("exit 4"));
    while (!program.HasEnded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Had HasEnded reaped the child, the 4 would be lost here.
    EXPECT_EQ(program.Wait().exitCode, 4);
}

} // namespace
