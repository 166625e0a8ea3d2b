// Runs another program for a test, as a player or a script would: its arguments without a shell, extra
// environment variables, a text on its standard input, its output and exit code, and a time limit.
#pragma once

#include "TempFolder.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testutil {

// Every field has a default, so that a designated initializer may leave any out.
struct Program {
    std::filesystem::path path{};
    std::vector<std::string> arguments{};
    std::vector<std::string> environment{}; // "NAME=value", over this process's own environment
    std::string input{};                    // all of its standard input
    bool errorIntoOutput = false;           // standard error joins standard output, in the order written
    std::chrono::seconds timeLimit{300};    // then it is killed and the test fails
};

struct ProgramOutcome {
    int exitCode = -1; // -1: ended by a signal (a crash, a sanitizer abort) or killed for taking too long
    std::string out;
    std::string err;
};

// A program started in the background; its output goes to files of a scratch folder until it ends.
// One still running when this goes is killed.
class RunningProgram {
public:
    explicit RunningProgram(const Program& program);
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    bool Started() const { return pid_ > 0; }
    // Whether it has ended, without reaping it: Wait still reads its exit code.
    bool HasEnded() const;
    void Kill();
    // Until it ends, or kills it at the time limit and fails the test.
    ProgramOutcome Wait();

private:
    TempFolder folder_;
    std::filesystem::path path_;
    std::chrono::seconds timeLimit_;
    std::chrono::steady_clock::time_point deadline_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int exitCode_ = -1;
};

// Starts the program and waits for it.
ProgramOutcome RunProgram(const Program& program);

} // namespace testutil
