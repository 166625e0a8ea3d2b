// One unattended game in the headless runner: the real scene, started as the title panel's start
// button starts it, played by GameAutoTester as fast as the simulated clock allows.
#pragma once

#include "engine/services/Log.h"
#include "rules/ScoreSheet.h"
#include "solver/Advisor.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace SixDiceApp {

// The window's frame time, and the coarse one the balancing report plays at.
inline constexpr double FINE_FRAME_SECONDS = 1.0 / 60.0;
inline constexpr double COARSE_FRAME_SECONDS = 1.0;

struct AutoPlaySettings {
    std::filesystem::path assetsFolder;
    std::filesystem::path sceneFile;
    std::uint32_t seed = 1;
    float stepDelay = 0.5f;
    // The simulated frame time. Every random draw of a game happens when a step or roll starts, never per
    // frame, and a die's turn ends on its exact target orientation, so a coarser step plays the same game
    // in fewer frames.
    double frameSeconds = FINE_FRAME_SECONDS;
    engine::LogSink* echo = nullptr; // also sees every log line, when given
    // The advisor whose moves the auto-player plays (shared by the games of every core); none: greedy.
    std::shared_ptr<const SixDiceGame::Advisor> advisor;
};

struct AutoPlayOutcome {
    bool finished = false;         // the run reported that the game is over
    std::string failure;           // why not, when it did not finish
    SixDiceGame::ScoreSheet sheet; // the entries the run reported, and the bonus they settled
};

AutoPlayOutcome PlayOneGame(const AutoPlaySettings& settings);

// A game that threw (no scratch folder) keeps its exception for the caller's thread.
struct PlayedGame {
    AutoPlayOutcome outcome;
    std::exception_ptr error;
};

// Games of consecutive seeds from settings.seed, each on an engine of its own, shared among one thread
// per core; the list is in game order, whichever thread played what.
std::vector<PlayedGame> PlayGamesOnEveryCore(const AutoPlaySettings& settings, std::size_t games);

// Writes "[level] text" lines to standard output, a line feed inside a text written as \n so that
// every entry stays one line.
class StdoutLogSink final : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view text) override;
};

} // namespace SixDiceApp
