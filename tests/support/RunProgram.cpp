// Starts a program with posix_spawn, its standard streams on files of a scratch folder, and waits for
// it with a time limit, so a hung program fails its test instead of hanging the whole run.
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a child process with its streams redirected to files, and later collects its exit code
// and output. The constructor writes the input file, merges the environment and spawns; Wait polls
// until the child ends or the deadline passes, then reads the files. The process id and the
// reaped_ flag are the shared state: a child is signalled or waited for only while it is started
// and not yet reaped, since after reaping the system may give its id to another process.
extern char** environ;

namespace testutil {

namespace {

constexpr auto LONGEST_PAUSE = std::chrono::milliseconds(50);

// This process's environment with each of `extra` ("NAME=value") in place of a variable of that name.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        // The name keeps its '=', so an extra "HOME=/x" replaces HOME but leaves a variable such
        // as HOMEPAGE alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(extra.begin(), extra.end(),
                         [&](const std::string& e) { return e.starts_with(name); })) {
            merged.push_back(entry);
        }
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The null-terminated array of pointers that exec wants; the texts must outlive it.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        // These point into the strings themselves, so the vector of texts must not change while
        // the pointers are in use.
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that does not exist reads as empty text, as "err" does when errors join the output.
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

RunningProgram::RunningProgram(const Program& program)
    : path_(program.path), timeLimit_(program.timeLimit),
      deadline_(std::chrono::steady_clock::now() + program.timeLimit) {
    const std::string in = (folder_.Path() / "in").string();
    const std::string out = (folder_.Path() / "out").string();
    const std::string err = (folder_.Path() / "err").string();
    // The temporary stream is closed at the end of this statement, so the input is complete before
    // the child opens it.
    std::ofstream(in, std::ios::binary) << program.input;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (program.errorIntoOutput) {
        // A duplicate shares the file position with standard output, which keeps the writes in
        // order; opening the file a second time would let the two overwrite each other. The
        // actions run in the order added, so standard output must be opened first.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    std::vector<std::string> argv = {path_.string()};
    argv.insert(argv.end(), program.arguments.begin(), program.arguments.end());
    std::vector<std::string> environment = Environment(program.environment);
    // The pointer arrays are temporaries that live until the call returns. posix_spawn returns the
    // error number itself, so errno is not read.
    const int failed = ::posix_spawn(&pid_, path_.c_str(), &files, nullptr, Pointers(argv).data(),
                                     Pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        // The id is unspecified after a failed spawn; -1 makes Started() false, so nothing is
        // signalled or waited for later.
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << path_ << ": " << std::strerror(failed);
    }
}

RunningProgram::~RunningProgram() {
    if (Started() && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool RunningProgram::HasEnded() const {
    if (!Started() || reaped_) {
        // A program that never started counts as ended, so that a loop polling this comes to an
        // end.
        return true;
    }
    // With WNOHANG and a child still running, si_pid is 0, which differs from pid_. WNOWAIT leaves
    // the child to be reaped later.
    siginfo_t ended{};
    ::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT);
    return ended.si_pid == pid_;
}

// Only sends the signal; Wait or the destructor still has to reap the child.
void RunningProgram::Kill() {
    if (Started() && !reaped_) {
        ::kill(pid_, SIGKILL);
    }
}

ProgramOutcome RunningProgram::Wait() {
    // Short programs end within milliseconds: start with short pauses, then settle on longer ones.
    auto pause = std::chrono::milliseconds(1);
    int status = 0;
    while (Started() && !reaped_) {
        const pid_t waited = ::waitpid(pid_, &status, WNOHANG);
        if (waited == pid_) {
            reaped_ = true;
            // A child ended by a signal has no exit code and gives -1.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else if (waited < 0) {
            reaped_ = true;
            ADD_FAILURE() << "cannot wait for " << path_ << ": " << std::strerror(errno);
        } else if (std::chrono::steady_clock::now() > deadline_) {
            // After the kill the wait may block, and its status is dropped so that exitCode_ stays
            // -1.
            ADD_FAILURE() << path_ << " did not end within " << timeLimit_.count() << " s";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            reaped_ = true;
        } else {
            std::this_thread::sleep_for(pause);
            // Pauses run 1, 2, 4, 8, 16, 32 and then stay at 50 ms.
            pause = std::min(pause * 2, LONGEST_PAUSE);
        }
    }
    // A second Wait skips the loop and gives the same exit code.
    return {exitCode_, ReadAll(folder_.Path() / "out"), ReadAll(folder_.Path() / "err")};
}

ProgramOutcome RunProgram(const Program& program) {
    return RunningProgram(program).Wait();
}

} // namespace testutil
