// The command line's last line of defence: whatever a command throws becomes "sixdice: ..." on stderr
// and exit code 2, and the stack unwinds, so what the command made (a scratch folder) is cleaned up.
#include "app/CommandLine.h"
#include "app/CommandError.h"
#include "app/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SixDiceApp::RunCommandLine;

// What a caller of the program would see: the exit code and the captured stderr text.
struct Result {
    int exitCode;
    std::string err;
};

// `sixdice run`, whose command is the given function.
Result RunCommand(const std::function<void()>& command,
                  std::vector<const char*> arguments = {"sixdice", "run"}) {
    // A new app for each run, so no parse state carries over from one case to the next.
    CLI::App app{"test", "sixdice"};
    app.add_subcommand("run")->callback(command);
    ::testing::internal::CaptureStderr();
    // The capture is already on when this starts and is read after it returns, so the message is
    // complete.
    const int exitCode = RunCommandLine(app, static_cast<int>(arguments.size()), arguments.data());
    return {exitCode, ::testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, EveryFailureIsALineOnStderrAndExitCodeTwo) {
    struct Case {
        const char* name;
        std::function<void()> command;
        Result expected;
    };
    // The thrown int is not a std::exception and carries no message, so it gets a fixed text.
    const std::vector<Case> cases = {
        {"success", [] {}, {0, ""}},
        {"bad input",
         [] { throw SixDiceApp::CommandError("no such category"); },
         {2, "sixdice: no such category\n"}},
        {"standard exception",
         [] { throw std::length_error("too long a name"); },
         {2, "sixdice: too long a name\n"}},
        {"anything else", [] { throw 42; }, {2, "sixdice: the command stopped on an unexpected error\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunCommand(c.command);
        EXPECT_EQ(run.exitCode, c.expected.exitCode);
        EXPECT_EQ(run.err, c.expected.err);
    }
    // Here parsing fails before any command could throw, and the exit code must be the same 2.
    const Result unknownOption = RunCommand([] {}, {"sixdice", "run", "--nope"});
    EXPECT_EQ(unknownOption.exitCode, 2);
    EXPECT_NE(unknownOption.err.find("--nope"), std::string::npos) << unknownOption.err;
}

TEST(CommandLine, AFolderTheCommandMadeIsGoneAfterAnUnexpectedError) {
    std::filesystem::path scratch;
    // The path is copied out through the reference capture, since the folder object is gone once
    // the throw has unwound the lambda.
    const Result run = RunCommand([&] {
        const SixDiceApp::ScratchFolder folder;
        scratch = folder.Path();
        throw 42;
    });
    EXPECT_EQ(run.exitCode, 2);
    // An empty path would mean the command never ran, and the check below would then prove
    // nothing.
    ASSERT_FALSE(scratch.empty());
    EXPECT_FALSE(std::filesystem::exists(scratch));
}

} // namespace
