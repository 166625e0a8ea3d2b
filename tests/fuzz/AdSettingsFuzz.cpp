// Fuzz target: the ad settings, read as the ad manager reads them from ads.json and from the SIXDICE_AD_*
// variables, checked against what AdSettings.h promises.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "ads/AdSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace SixDiceGame;

namespace {

constexpr std::array<const char*, 5> AD_VARIABLES = {"SIXDICE_AD_START_FAILURE", "SIXDICE_AD_LOAD_ERROR",
                                                     "SIXDICE_AD_LOAD_SILENT", "SIXDICE_AD_INVALID_REWARD",
                                                     "SIXDICE_AD_VIDEO_SECONDS"};
// The variables whose values are checked, each ignored with a warning naming it when broken.
constexpr std::size_t CHECKED_VARIABLES = 2;

bool IsSeconds(double seconds) {
    return std::isfinite(seconds) && seconds >= 0.0 && seconds <= Ads::MAX_AD_SECONDS;
}

// Sets the variable with putenv, which keeps the caller's string: setenv would keep a copy of every value
// ever set, a leak that grows with every input. `entry` holds the string until the variable is unset.
void SetVariable(const char* name, const std::string& value, std::vector<char>& entry) {
    const std::string text = std::string(name) + "=" + value;
    entry.assign(text.c_str(), text.c_str() + text.size() + 1);
    putenv(entry.data());
}

void UnsetVariables() {
    for (const char* name : AD_VARIABLES) {
        unsetenv(name);
    }
}

void ExpectUsable(const Ads::AdSettings& settings) {
    const Ads::LocalNetworkBehaviour& network = settings.network;
    fuzz::Expect(IsSeconds(network.startDelaySeconds) && IsSeconds(network.loadDelaySeconds) &&
                     IsSeconds(network.videoSeconds) &&
                     IsSeconds(network.viewerClosesAfterSeconds.value_or(0.0)),
                 "every ad delay and duration lies within 0 to MAX_AD_SECONDS");
}

// The input as ads.json, with no variable set: a broken file gives every default and one warning.
void ReadFile(const std::uint8_t* data, std::size_t size) {
    UnsetVariables();
    const std::filesystem::path& folder = fuzz::FreshScratchFolder();
    fuzz::WriteBytes(folder / Ads::AD_SETTINGS_FILE, data, size);
    engine::MemoryLogSink lines; // outlives the log that writes to it
    engine::Log log;
    log.AddSink(lines);
    const Ads::AdSettings settings = Ads::LoadAdSettings(folder, log);
    const std::size_t warnings = lines.Count(engine::LogLevel::Warning, "");
    fuzz::Expect(warnings <= 1, "a broken ad settings file gives one warning");
    fuzz::Expect(warnings == 0 || settings == Ads::AdSettings{},
                 "a broken ad settings file gives the defaults");
    ExpectUsable(settings);
}

// The input (up to its first NUL, which no variable holds) as every variable, with no file: a broken
// value is ignored with a warning naming its variable.
void ReadVariables(const std::uint8_t* data, std::size_t size) {
    std::array<std::vector<char>, AD_VARIABLES.size()> entries; // the environment's strings until unset
    const auto* chars = reinterpret_cast<const char*>(data);
    const std::string value(chars, std::find(chars, chars + size, '\0'));
    for (std::size_t i = 0; i < AD_VARIABLES.size(); ++i) {
        SetVariable(AD_VARIABLES[i], value, entries[i]);
    }
    engine::MemoryLogSink lines;
    engine::Log log;
    log.AddSink(lines);
    const Ads::AdSettings settings = Ads::LoadAdSettings(fuzz::FreshScratchFolder(), log);
    const std::size_t warnings = lines.Count(engine::LogLevel::Warning, "");
    fuzz::Expect(warnings <= CHECKED_VARIABLES &&
                     lines.Count(engine::LogLevel::Warning, "SIXDICE_AD_") == warnings,
                 "a broken ad variable gives one warning naming it");
    ExpectUsable(settings);
    UnsetVariables();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadFile(data, size);
    ReadVariables(data, size);
    return 0;
}
