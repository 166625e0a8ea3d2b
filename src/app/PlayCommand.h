// `sixdice` and `sixdice play`: the game in its window. RunWindow is also the entry for other window
// modes (auto-play in the window, developer keys): they get the engine once the scene is loaded.
// The window closes on its close button and on Ctrl+Q alike, saving the settings store on the way.
#pragma once

#include "engine/services/LocalClock.h"
#include "solver/Advisor.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Engine;
}

namespace SixDiceApp {

// The executable's count of its operator new calls (the library's users keep operator new of their own).
// Counting starts when asked: an atomic counter added to on every core slows the balancing report down.
struct HeapAllocationCounter {
    void (*startCounting)();
    std::uint64_t (*countedSoFar)();
};

struct PlayOptions {
    std::filesystem::path dataDir;   // empty: the per-user data folder
    std::filesystem::path assetsDir; // empty: FindAssetsFolder()
    std::filesystem::path sceneFile; // empty: the game scene of the assets
    std::filesystem::path screenshot;
    std::optional<double> afterSeconds; // with a screenshot: when to take it (default: once the title shows)
    std::optional<std::uint32_t> seed;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<engine::LocalDateTime> localTime; // a pinned start for the local clock
    bool frameStats = false;                        // print start-up and frame times at the end
    // The program's count of its operator new calls, for the frame figures; none: not printed.
    std::optional<HeapAllocationCounter> heapAllocations;
    bool developer = false; // F5 and F6 in the window
    bool hint = false;      // the hint's advice: the solved table, loaded or solved in the background
    // Looked at after every frame: the window closes once it answers true.
    std::function<bool()> closeWhen;
};

// The message for a machine without a display.
inline constexpr const char* NO_DISPLAY_MESSAGE =
    "there is no display to open the game window on. Play in a desktop session, or run it under Xvfb: "
    "xvfb-run -a -s \"-screen 0 1080x1920x24\" sixdice";

// Opens the window and runs the game until the window closes (or the screenshot is taken), holding the
// data folder's lock all along; returns the exit code. Throws CommandError when there is no display, no
// assets, a broken scene file, another game on the data folder, or a screenshot that was not saved.
int RunWindow(const PlayOptions& options, const std::function<void(engine::Engine&)>& onSceneLoaded = {});

// The game plays itself in a window of its own on a scratch data folder (removed afterwards), so that
// nothing it does reaches the player's saved scores: `sixdice autoplay` and F5 with --developer.
// With an advisor the auto-player plays its moves.
int RunAutoPlayWindow(PlayOptions options, float stepDelay,
                      std::shared_ptr<const SixDiceGame::Advisor> advisor = nullptr);

// Adds `play` and makes `sixdice` without a subcommand play too, with the same options; the counter
// (when given) is handed to the window for `--frame-stats`.
void AddPlayCommand(CLI::App& app, std::optional<HeapAllocationCounter> heapAllocations = std::nullopt);

} // namespace SixDiceApp
