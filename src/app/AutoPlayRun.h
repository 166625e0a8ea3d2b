// One unattended game in the headless runner: the real scene, started as the title panel's start
// button starts it, played by GameAutoTester as fast as the simulated clock allows.
#pragma once

#include "engine/services/Log.h"
#include "rules/ScoreSheet.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace SixDiceApp {

struct AutoPlaySettings {
    std::filesystem::path assetsFolder;
    std::filesystem::path sceneFile;
    std::uint32_t seed = 1;
    float stepDelay = 0.5f;
    engine::LogSink* echo = nullptr; // also sees every log line, when given
};

struct AutoPlayOutcome {
    bool finished = false;         // the run reported that the game is over
    std::string failure;           // why not, when it did not finish
    SixDiceGame::ScoreSheet sheet; // the entries the run reported, and the bonus they settled
};

AutoPlayOutcome PlayOneGame(const AutoPlaySettings& settings);

// Writes "[level] text" lines to standard output, a line feed inside a text written as \n so that
// every entry stays one line.
class StdoutLogSink final : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view text) override;
};

} // namespace SixDiceApp
