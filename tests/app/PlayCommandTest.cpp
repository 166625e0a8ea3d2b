// Runs the game window as real processes on SDL's offscreen video driver, so no display is needed: two
// games on one data folder, the screenshot's exit code, and the options refused before the window opens.
#include "RunProgram.h"
#include "engine/services/files/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using testutil::ProgramOutcome;

namespace {

constexpr auto PROCESS_TIMEOUT = std::chrono::seconds(60);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(50);

class WindowGame : public ::testing::Test {
protected:
    WindowGame()
        : folder_(std::filesystem::temp_directory_path() /
                  ("sixdice_play_cli_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~WindowGame() override { std::filesystem::remove_all(folder_); }

    // `sixdice` with the arguments on the offscreen driver, its output and errors together in one text.
    static testutil::Program Game(const std::vector<std::string>& arguments) {
        return {.path = SIXDICE_BINARY,
                .arguments = arguments,
                .environment = {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                                "SDL_AUDIODRIVER=dummy"},
                .errorIntoOutput = true,
                .timeLimit = PROCESS_TIMEOUT};
    }

    static ProgramOutcome Run(const std::vector<std::string>& arguments) {
        return testutil::RunProgram(Game(arguments));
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

    // Until the running game holds the folder's lock; false (and the game killed, to be reaped by its
    // Wait) when it ends first or takes too long.
    static bool WaitForLock(testutil::RunningProgram& game, const std::filesystem::path& data) {
        const auto deadline = std::chrono::steady_clock::now() + PROCESS_TIMEOUT;
        while (!LockHeld(data)) {
            if (game.HasEnded() || std::chrono::steady_clock::now() > deadline) {
                game.Kill();
                return false;
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        return true;
    }

    std::filesystem::path folder_;
};

TEST_F(WindowGame, ASecondGameOnTheSameDataFolderIsTurnedAwayUntilTheFirstOneIsGone) {
    const std::string data = (folder_ / "data").string();
    const std::string picture = (folder_ / "title.png").string();
    testutil::RunningProgram first(Game({"--data-dir", data, "--seed", "1"}));
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(WaitForLock(first, data)) << "the first game never held its data folder:\n"
                                          << first.Wait().out;

    const ProgramOutcome second = Run({"play", "--data-dir", data, "--screenshot", picture});
    EXPECT_EQ(second.exitCode, 2) << second.out;
    EXPECT_THAT(second.out, HasSubstr("sixdice: the game is already open on the data folder " + data));
    EXPECT_FALSE(std::filesystem::exists(picture)) << "the second game opened its window";

    // Killed outright, the first game cannot clean up: the kernel drops its lock all the same.
    first.Kill();
    first.Wait();
    const ProgramOutcome third = Run({"--data-dir", data, "--screenshot", picture});
    EXPECT_EQ(third.exitCode, 0) << third.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
}

// A lock that cannot be taken at all (here a folder in the lock file's place) must not keep the player
// out of the game: it says so and plays.
TEST_F(WindowGame, ALockThatCannotBeTakenIsAWarningAndTheGamePlaysOn) {
    const std::filesystem::path data = folder_ / "data";
    std::filesystem::create_directories(data / engine::DATA_FOLDER_LOCK_FILE_NAME);
    const std::string picture = (folder_ / "title.png").string();
    const ProgramOutcome run = Run({"--data-dir", data.string(), "--screenshot", picture});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("[warning] Cannot lock the data folder"));
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
}

TEST_F(WindowGame, AScreenshotThatCannotBeSavedIsAnError) {
    std::ofstream(folder_ / "file") << "not a folder";
    const std::string picture = (folder_ / "file" / "title.png").string();
    const ProgramOutcome run = Run({"--data-dir", (folder_ / "data").string(), "--screenshot", picture});
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_THAT(run.out, HasSubstr("sixdice: cannot save the screenshot " + picture));
}

// The figures the start-up benchmark reads: the first frame, the frame times and the heap allocations,
// in one line at the end; the first frame makes textures of the title's pictures, so it allocates.
TEST_F(WindowGame, FrameStatsGiveTheFirstFrameTheFrameTimesAndTheHeapAllocations) {
    const std::string picture = (folder_ / "title.png").string();
    const std::string data = (folder_ / "data").string();
    const ProgramOutcome run = Run({"--data-dir", data, "--screenshot", picture, "--frame-stats"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::smatch figures;
    const std::regex line(
        "first frame presented [0-9.]+ ms after start; ([0-9]+) frames, median [0-9.]+ ms, "
        "99th percentile [0-9.]+ ms; heap allocations ([0-9]+) in the first frame, then per "
        "frame median ([0-9]+), max ([0-9]+)\n");
    ASSERT_TRUE(std::regex_search(run.out, figures, line)) << run.out;
    EXPECT_GE(std::stoi(figures[1]), 3) << "the title shows three frames before its screenshot";
    EXPECT_GT(std::stoull(figures[2]), 0u);
    EXPECT_LE(std::stoull(figures[3]), std::stoull(figures[4]));

    const ProgramOutcome quiet = Run({"--data-dir", data, "--screenshot", picture});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.out;
    EXPECT_THAT(quiet.out, Not(HasSubstr("first frame presented")));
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
        const ProgramOutcome run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.out;
        EXPECT_THAT(run.out, HasSubstr(bad[0]));
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

} // namespace
