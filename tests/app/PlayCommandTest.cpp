// Runs the game window as real processes on SDL's offscreen video driver, so no display is needed: two
// games on one data folder, the screenshot's exit code, and the options refused before the window opens.
#include "engine/services/files/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using ::testing::HasSubstr;

namespace {

constexpr auto PROCESS_TIMEOUT = std::chrono::seconds(60);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(50);

struct Outcome {
    int exitCode = -1; // -1: killed by a signal, or stopped for taking too long
    std::string log;   // stdout and stderr together
};

class WindowGame : public ::testing::Test {
protected:
    WindowGame()
        : folder_(std::filesystem::temp_directory_path() /
                  ("sixdice_play_cli_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~WindowGame() override { std::filesystem::remove_all(folder_); }

    // Starts `sixdice` with the arguments on the offscreen driver; its output goes to `<name>.log`.
    pid_t Start(const std::vector<std::string>& arguments, const std::string& name) const {
        std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                                                "SDL_AUDIODRIVER=dummy"};
        for (char** variable = environ; *variable; ++variable) {
            environment.emplace_back(*variable);
        }
        std::vector<std::string> argv = {SIXDICE_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, LogPath(name).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int failed = ::posix_spawn(&pid, SIXDICE_BINARY, &files, nullptr, Pointers(argv).data(),
                                         Pointers(environment).data());
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(failed, 0) << "cannot start " << SIXDICE_BINARY;
        return failed == 0 ? pid : -1;
    }

    // Waits for the process to end; one that takes too long is killed and fails the test.
    Outcome Wait(pid_t pid, const std::string& name) const {
        Outcome outcome;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + PROCESS_TIMEOUT;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << name << " did not end in time";
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream log(LogPath(name));
        outcome.log.assign(std::istreambuf_iterator<char>(log), {});
        return outcome;
    }

    Outcome Run(const std::vector<std::string>& arguments, const std::string& name) const {
        return Wait(Start(arguments, name), name);
    }

    // Asks the kernel whether anything holds the data folder's lock, without taking it (taking it, even
    // for a moment, could turn the game away).
    static bool LockHeld(const std::filesystem::path& data) {
        const int fd = ::open((data / engine::DATA_FOLDER_LOCK_FILE_NAME).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        struct flock query {};
        query.l_type = F_WRLCK;
        query.l_whence = SEEK_SET;
        const bool held = ::fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
        ::close(fd);
        return held;
    }

    // Until the running game holds the folder's lock; false (and the game stopped, to be reaped by Wait)
    // when it ends first or takes too long.
    static bool WaitForLock(pid_t game, const std::filesystem::path& data) {
        const auto deadline = std::chrono::steady_clock::now() + PROCESS_TIMEOUT;
        while (!LockHeld(data)) {
            siginfo_t ended{};
            ::waitid(P_PID, static_cast<id_t>(game), &ended, WEXITED | WNOHANG | WNOWAIT); // Wait() reaps it
            if (ended.si_pid == game || std::chrono::steady_clock::now() > deadline) {
                ::kill(game, SIGKILL);
                return false;
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        return true;
    }

    std::filesystem::path LogPath(const std::string& name) const { return folder_ / (name + ".log"); }

    std::filesystem::path folder_;

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }
};

TEST_F(WindowGame, ASecondGameOnTheSameDataFolderIsTurnedAwayUntilTheFirstOneIsGone) {
    const std::string data = (folder_ / "data").string();
    const std::string picture = (folder_ / "title.png").string();
    const pid_t first = Start({"--data-dir", data, "--seed", "1"}, "first");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForLock(first, data)) << "the first game never held its data folder:\n"
                                          << Wait(first, "first").log;

    const Outcome second = Run({"play", "--data-dir", data, "--screenshot", picture}, "second");
    EXPECT_EQ(second.exitCode, 2) << second.log;
    EXPECT_THAT(second.log, HasSubstr("sixdice: the game is already open on the data folder " + data));
    EXPECT_FALSE(std::filesystem::exists(picture)) << "the second game opened its window";

    // Killed outright, the first game cannot clean up: the kernel drops its lock all the same.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    const Outcome third = Run({"--data-dir", data, "--screenshot", picture}, "third");
    EXPECT_EQ(third.exitCode, 0) << third.log;
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
}

// A lock that cannot be taken at all (here a folder in the lock file's place) must not keep the player
// out of the game: it says so and plays.
TEST_F(WindowGame, ALockThatCannotBeTakenIsAWarningAndTheGamePlaysOn) {
    const std::filesystem::path data = folder_ / "data";
    std::filesystem::create_directories(data / engine::DATA_FOLDER_LOCK_FILE_NAME);
    const std::string picture = (folder_ / "title.png").string();
    const Outcome run = Run({"--data-dir", data.string(), "--screenshot", picture}, "unlocked");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr("[warning] Cannot lock the data folder"));
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
}

TEST_F(WindowGame, AScreenshotThatCannotBeSavedIsAnError) {
    std::ofstream(folder_ / "file") << "not a folder";
    const std::string picture = (folder_ / "file" / "title.png").string();
    const Outcome run = Run({"--data-dir", (folder_ / "data").string(), "--screenshot", picture}, "shot");
    EXPECT_EQ(run.exitCode, 2) << run.log;
    EXPECT_THAT(run.log, HasSubstr("sixdice: cannot save the screenshot " + picture));
}

// Each value, if taken, would open the window and save the screenshot (or, for an endless wait, never
// end): refused, nothing is drawn.
TEST_F(WindowGame, BadValuesAreRefusedBeforeTheWindowOpens) {
    const std::string picture = (folder_ / "title.png").string();
    const std::vector<std::vector<std::string>> badOptions = {
        {"--local-time", "2026-02-30 10:00"},
        {"--local-time", "99999-01-01 10:00"},
        {"--after-seconds", "nan"},
        {"--after-seconds", "inf"},
    };
    for (const std::vector<std::string>& bad : badOptions) {
        SCOPED_TRACE(bad[0] + " " + bad[1]);
        std::vector<std::string> arguments = {"--data-dir", (folder_ / "data").string(), "--screenshot",
                                              picture};
        arguments.insert(arguments.end(), bad.begin(), bad.end());
        const Outcome run = Run(arguments, "bad");
        EXPECT_EQ(run.exitCode, 2) << run.log;
        EXPECT_THAT(run.log, HasSubstr(bad[0]));
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

} // namespace
