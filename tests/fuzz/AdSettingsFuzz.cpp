// Fuzz target: ads.json in a fresh data folder, read as the ad manager reads it, checked against what
// AdSettings.h promises.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "ads/AdSettings.h"

#include <cmath>
#include <cstdlib>

using namespace SixDiceGame;

namespace {

// The variables win over the file: with none set, only the file is fuzzed.
void ClearAdVariables() {
    for (const char* name : {"SIXDICE_AD_START_FAILURE", "SIXDICE_AD_LOAD_ERROR", "SIXDICE_AD_LOAD_SILENT",
                             "SIXDICE_AD_INVALID_REWARD", "SIXDICE_AD_VIDEO_SECONDS"}) {
        unsetenv(name);
    }
}

bool IsSeconds(double seconds) {
    return std::isfinite(seconds) && seconds >= 0.0 && seconds <= Ads::MAX_AD_SECONDS;
}

} // namespace

// A broken file gives every default and one warning; whatever is read keeps every delay and duration
// within 0 to MAX_AD_SECONDS.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClearAdVariables();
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
    const Ads::LocalNetworkBehaviour& network = settings.network;
    fuzz::Expect(IsSeconds(network.startDelaySeconds) && IsSeconds(network.loadDelaySeconds) &&
                     IsSeconds(network.videoSeconds) &&
                     IsSeconds(network.viewerClosesAfterSeconds.value_or(0.0)),
                 "every ad delay and duration lies within 0 to MAX_AD_SECONDS");
    return 0;
}
