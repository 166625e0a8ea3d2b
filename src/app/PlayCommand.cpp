// The window's main loop, its options, and the screenshot and timing hooks used by tests and docs.
#include "app/PlayCommand.h"

#include "app/AssetsFolder.h"
#include "app/CommandError.h"
#include "app/FiniteNumber.h"
#include "app/FrameTimeRecord.h"
#include "app/HintWiring.h"
#include "app/HistoryWiring.h"
#include "app/LocalTimeOption.h"
#include "app/RewardedVideoWiring.h"
#include "app/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/files/DataFolderLock.h"
#include "game/KeyboardShortcuts.h"
#include "game/scene/GameSceneFile.h"
#include "platform/sdl2/SdlBackend.h"
#include "tools/DeveloperKeys.h"
#include "tools/ToolS.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

namespace SixDiceApp {
namespace {

// Taken while the program starts up, before main: the origin of the start-up time.
const auto PROCESS_START = std::chrono::steady_clock::now();

// Frames drawn after the last event, so that what the input set going (a press, a lifted key tap) is
// on screen before the loop decides whether anything still moves.
constexpr int FRAMES_AFTER_EVENTS = 2;
// The longest single sleep while idle: actions handed over by other threads (the ad SDK) do not wake
// the event wait, so it looks at the engine again this often.
constexpr double LONGEST_IDLE_WAIT = 0.1;
// Frames the title shows before its screenshot, so that every picture has been decoded and drawn.
constexpr std::uint64_t TITLE_FRAMES_BEFORE_SCREENSHOT = 3;
constexpr const char* TITLE_PANEL = "MainPanel";

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - PROCESS_START)
        .count();
}

bool TitleShown(engine::Engine& engine) {
    engine::SceneObject* canvas = engine.GetScene().Find("Canvas");
    engine::SceneObject* title = canvas ? canvas->FindChild(TITLE_PANEL) : nullptr;
    return title && title->ActiveInHierarchy();
}

// The pinned local clock moves with the real one.
class PinnedClock {
public:
    explicit PinnedClock(engine::LocalDateTime start) : start_(engine::ToTimePoint(start)), clock_(start) {}
    engine::LocalClock& Clock() { return clock_; }
    void Follow(double seconds) {
        clock_.Set(engine::ToLocalDateTime(
            start_ + std::chrono::milliseconds(static_cast<long long>(seconds * 1000))));
    }

private:
    std::chrono::sys_time<std::chrono::milliseconds> start_;
    engine::ManualLocalClock clock_;
};

void PrintFrameStats(const FrameTimeRecord& frames, double firstFrameMs,
                     const std::optional<FrameAllocationRecord>& allocations) {
    std::cerr << "first frame presented " << firstFrameMs << " ms after start; " << frames.Count()
              << " frames, median " << frames.Percentile(0.5) << " ms, 99th percentile "
              << frames.Percentile(0.99) << " ms";
    if (allocations) {
        std::cerr << "; heap allocations " << allocations->First()
                  << " in the first frame, then per frame median " << allocations->Median() << ", max "
                  << allocations->Max();
    }
    std::cerr << "\n";
}

void SleepUntil(engine::sdl2::SdlBackend& backend, double until) {
    const double spare = until - backend.Now();
    if (spare > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }
}

// Nothing moves: sleeps until an event arrives or the engine has work (a routine's time comes, another
// thread hands over an action). `frameStart` is the backend time the last frame read as its now.
void WaitForWork(engine::Engine& engine, engine::sdl2::SdlBackend& backend, double frameStart) {
    while (true) {
        const double sinceFrame = backend.Now() - frameStart;
        const double dueIn = engine.NextWorkTime() - engine.Time().now - sinceFrame;
        if (dueIn <= 0.0 || backend.WaitForEvent(std::min(dueIn, LONGEST_IDLE_WAIT))) {
            return;
        }
    }
}

struct SceneRun {
    std::filesystem::path assets;
    std::filesystem::path scene;
};

SceneRun ResolveScene(const PlayOptions& options) {
    SceneRun run{options.assetsDir.empty() ? FindAssetsFolder() : options.assetsDir, options.sceneFile};
    if (run.assets.empty()) {
        throw CommandError("cannot find the game's assets folder; give it with --assets DIR");
    }
    if (run.scene.empty()) {
        run.scene = run.assets / SixDiceGame::GAME_SCENE_FILE;
    }
    return run;
}

// The lock is held while the window is open: a second game on the same folder would save over this
// one's scores.
void CheckDataFolderLock(const engine::DataFolderLock& lock, const std::filesystem::path& folder,
                         engine::Log& log) {
    if (lock.GetStatus() == engine::DataFolderLock::Status::HeldElsewhere) {
        throw CommandError("the game is already open on the data folder " + folder.string() +
                           "; close that window first, or give another folder with --data-dir");
    }
    if (lock.GetStatus() == engine::DataFolderLock::Status::Failed) {
        // Most often a folder that cannot be written, where nothing can be saved over anyway.
        log.Warning("Cannot lock the data folder (" + lock.Problem() +
                    "): another game window on it could save over this one's scores.");
    }
}

// A screenshot run that ends without its picture has failed, whatever stopped it.
void CheckScreenshot(const PlayOptions& options, bool asked, const engine::sdl2::SdlBackend& backend) {
    if (options.screenshot.empty() || (asked && backend.ScreenshotSaved())) {
        return;
    }
    throw CommandError(asked ? "cannot save the screenshot " + options.screenshot.string()
                             : "the window closed before the screenshot " + options.screenshot.string() +
                                   " was taken");
}

} // namespace

int RunWindow(const PlayOptions& options, const std::function<void(engine::Engine&)>& onSceneLoaded) {
    if (!HasDisplay()) {
        throw CommandError(NO_DISPLAY_MESSAGE);
    }
    const SceneRun run = ResolveScene(options);
    engine::Log startupLog;
    engine::StderrLogSink startupSink;
    startupLog.AddSink(startupSink);
    const std::filesystem::path dataFolder =
        options.dataDir.empty() ? engine::DefaultDataFolder() : options.dataDir;
    const engine::DataFolderLock lock = engine::DataFolderLock::Take(dataFolder);
    CheckDataFolderLock(lock, dataFolder, startupLog);
    std::unique_ptr<engine::sdl2::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::sdl2::SdlBackend>(
            engine::sdl2::SdlBackendOptions{{"SixDice", options.windowWidth, options.windowHeight},
                                            dataFolder},
            startupLog);
    } catch (const engine::sdl2::WindowError& error) {
        throw CommandError(std::string(error.what()) + ". " + NO_DISPLAY_MESSAGE);
    }
    // ToolS copies to and pastes from the desktop while the window is open.
    const SixDiceGame::ToolSClipboardScope toolsClipboard(backend->GetClipboard());
    std::optional<PinnedClock> pinned;
    if (options.localTime) {
        pinned.emplace(*options.localTime);
    }
    engine::Engine engine(*backend, {run.assets, options.seed, pinned ? &pinned->Clock() : nullptr, true});
    backend->Attach(engine);
    try {
        engine.LoadScene("Game",
                         [&](engine::Scene& scene) { SixDiceGame::BuildGameScene(scene, run.scene); });
    } catch (const engine::SceneFileError& error) {
        throw CommandError(error.what());
    }
    HandTheAdManagerToTheGame(engine);
    if (options.hint) {
        HandTheHintSourceToTheGame(engine);
    }
    GameHistory history(engine, dataFolder);
    history.HandToTheGame(engine, options.seed);
    if (onSceneLoaded) {
        onSceneLoaded(engine);
    }

    FrameTimeRecord frameMs;
    std::optional<FrameAllocationRecord> frameAllocations;
    const bool countAllocations = options.frameStats && options.heapAllocations;
    if (countAllocations) {
        frameAllocations.emplace();
        options.heapAllocations->startCounting();
    }
    const auto allocationsSoFar = [&] {
        return countAllocations ? options.heapAllocations->countedSoFar() : 0;
    };
    double firstFrameMs = 0.0;
    bool screenshotAsked = false;
    std::uint64_t titleFrames = 0;
    int framesAfterEvents = 0;
    const double refresh = backend->Window().RefreshSeconds();
    const double started = backend->Now();
    while (!backend->QuitRequested()) {
        const double frameStart = backend->Now();
        if (pinned) {
            pinned->Follow(frameStart - started);
        }
        const std::uint64_t allocationsBefore = allocationsSoFar();
        engine.RunFrame();
        const double frameEnd = backend->Now();
        if (frameAllocations) {
            frameAllocations->Add(allocationsSoFar() - allocationsBefore);
        }
        if (frameMs.Count() == 0) {
            firstFrameMs = MillisecondsSinceStart();
        }
        frameMs.Add((frameEnd - frameStart) * 1000.0);
        if (screenshotAsked && !backend->ScreenshotPending()) {
            break; // the picture was taken in the frame just drawn
        }
        if (SixDiceGame::KeyboardShortcuts::QuitAsked(engine.GetInput()) ||
            (options.closeWhen && options.closeWhen())) {
            break;
        }
        titleFrames = TitleShown(engine) ? titleFrames + 1 : 0;
        const bool due = options.afterSeconds ? engine.Time().now >= *options.afterSeconds
                                              : titleFrames >= TITLE_FRAMES_BEFORE_SCREENSHOT;
        if (!options.screenshot.empty() && !screenshotAsked && due) {
            backend->RequestScreenshot(options.screenshot);
            screenshotAsked = true;
        }
        // Animation frames come at the display's refresh; an unchanging screen is not drawn again.
        SleepUntil(*backend, frameStart + refresh);
        framesAfterEvents = backend->HadEvents() ? FRAMES_AFTER_EVENTS : std::max(framesAfterEvents - 1, 0);
        const bool waitingForScreenshot = !options.screenshot.empty();
        if (framesAfterEvents == 0 && !waitingForScreenshot) {
            WaitForWork(engine, *backend, frameStart);
            // The time asleep is not animation time: what the waking input starts begins at its start.
            engine.LimitNextDeltaTime(static_cast<float>(std::max(refresh, frameEnd - frameStart)));
        }
    }
    // Every score is saved as it is made; this keeps whatever else the store holds once the window goes.
    engine.GetSettings().Save();
    if (options.frameStats) {
        PrintFrameStats(frameMs, firstFrameMs, frameAllocations);
    }
    CheckScreenshot(options, screenshotAsked, *backend);
    return 0;
}

int RunAutoPlayWindow(PlayOptions options, float stepDelay,
                      std::shared_ptr<const SixDiceGame::Advisor> advisor) {
    const ScratchFolder data;
    options.dataDir = data.Path();
    options.developer = false;
    options.hint = false;
    options.closeWhen = nullptr;
    return RunWindow(options, [stepDelay, advisor](engine::Engine& engine) {
        SixDiceGame::DeveloperKeys& keys = SixDiceGame::DeveloperKeys::Install(engine);
        keys.stepDelay = stepDelay;
        keys.advisor = advisor;
        keys.AutoPlay();
    });
}

namespace {

// The player's window; with --developer, F5 closes it and the auto-player plays in a window on a scratch
// folder instead.
int PlayWithDeveloperKeysIfAsked(PlayOptions options) {
    bool autoPlayAsked = false;
    options.closeWhen = [&autoPlayAsked] { return autoPlayAsked; };
    const bool developer = options.developer;
    const int code = RunWindow(options, [developer, &autoPlayAsked](engine::Engine& engine) {
        if (developer) {
            SixDiceGame::DeveloperKeys::Install(engine).autoPlayElsewhere = [&autoPlayAsked] {
                autoPlayAsked = true;
            };
        }
    });
    if (code != 0 || !autoPlayAsked) {
        return code;
    }
    options.screenshot.clear();
    return RunAutoPlayWindow(options, SixDiceGame::DeveloperKeys::DEFAULT_STEP_DELAY);
}

} // namespace

void AddPlayCommand(CLI::App& app, std::optional<HeapAllocationCounter> heapAllocations) {
    auto options = std::make_shared<PlayOptions>();
    options->heapAllocations = heapAllocations;
    options->hint = true;
    auto localTime = std::make_shared<std::string>();
    auto windowSize = std::make_shared<std::string>();
    const auto addOptions = [&](CLI::App& command) {
        command.add_option("--data-dir", options->dataDir,
                           "folder for settings and logs (default: per-user)");
        command.add_option("--assets", options->assetsDir, "the game's assets folder")
            ->check(CLI::ExistingDirectory);
        command.add_option("--scene", options->sceneFile, "the scene file to play (default: the game's)")
            ->check(CLI::ExistingFile);
        command.add_option("--seed", options->seed, "seed of the dice, for a reproducible game");
        command.add_option("--window", *windowSize, "window size in points, WxH (default 540x960)");
        command.add_option("--screenshot", options->screenshot, "save a PNG of the window, then quit");
        command
            .add_option("--after-seconds", options->afterSeconds,
                        "take the screenshot after S seconds (default: once the title shows)")
            ->check(FINITE_NUMBER)
            ->check(CLI::NonNegativeNumber);
        command.add_option("--local-time", *localTime,
                           fmt::format("pin the local clock's start, \"YYYY-MM-DD HH:MM\" (years {} to {})",
                                       LOCAL_TIME_MIN_YEAR, LOCAL_TIME_MAX_YEAR));
        command.add_flag("--frame-stats", options->frameStats,
                         "print start-up and frame times when the game ends");
        command.add_flag("--developer", options->developer,
                         "developer keys: F5 auto-plays a game on a scratch data folder, F6 shows or hides "
                         "the generated scoreboard panel");
    };
    const auto run = [options, localTime, windowSize] {
        if (!localTime->empty()) {
            options->localTime = ParseLocalTimeOption(*localTime);
            if (!options->localTime) {
                throw CommandError(fmt::format("--local-time needs a real date and time \"YYYY-MM-DD HH:MM\" "
                                               "in the years {} to {}, not '{}'",
                                               LOCAL_TIME_MIN_YEAR, LOCAL_TIME_MAX_YEAR, *localTime));
            }
        }
        if (!windowSize->empty()) {
            const auto cross = windowSize->find('x');
            int width = 0;
            int height = 0;
            const char* text = windowSize->c_str();
            const bool parsed = cross != std::string::npos &&
                                std::from_chars(text, text + cross, width).ptr == text + cross &&
                                std::from_chars(text + cross + 1, text + windowSize->size(), height).ptr ==
                                    text + windowSize->size() &&
                                width >= 90 && height >= 160 && width <= 8192 && height <= 8192;
            if (!parsed) {
                throw CommandError("--window needs WxH between 90x160 and 8192x8192, not '" + *windowSize +
                                   "'");
            }
            options->windowWidth = width;
            options->windowHeight = height;
        }
        const int code = PlayWithDeveloperKeysIfAsked(*options);
        if (code != 0) {
            throw CLI::RuntimeError(code);
        }
    };
    CLI::App* play = app.add_subcommand("play", "Open the game window (also what `sixdice` alone does)");
    addOptions(*play);
    addOptions(app);
    play->callback(run);
    app.callback([&app, run] {
        if (app.get_subcommands().empty()) {
            run();
        }
    });
}

} // namespace SixDiceApp
