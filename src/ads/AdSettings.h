// Deployment ids of the ad network and the behaviour of the embedded local network, read from
// "ads.json" in the data folder and from SIXDICE_AD_* environment variables (which win).
#pragma once

#include "engine/services/Log.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace SixDiceGame::Ads {

inline constexpr const char* AD_SETTINGS_FILE = "ads.json";
// A larger settings file is treated as broken.
inline constexpr std::size_t AD_SETTINGS_MAX_BYTES = 1024 * 1024;
// Every delay and duration of the local network lies in 0..MAX_AD_SECONDS; anything else is broken.
inline constexpr double MAX_AD_SECONDS = 3600.0;

struct AdDeployment {
    std::string appId = "5432101";
    std::string appName = "Talvorin";
    std::string rewardAdSlotId = "987654321";

    friend bool operator==(const AdDeployment&, const AdDeployment&) = default;
};

// How the embedded network behaves; the defaults make a working network with short waits.
struct LocalNetworkBehaviour {
    double startDelaySeconds = 0.3;          // real time, on a worker thread
    double loadDelaySeconds = 0.5;           // game time
    double videoSeconds = 5.0;               // the countdown before the reward
    std::optional<std::string> startFailure; // the start fails with this message
    std::optional<int> loadErrorCode;        // every load fails with this code...
    std::string loadErrorMessage;            // ...and this message
    bool loadNeverAnswers = false;
    bool rewardInvalid = false;
    // Headless only: the scripted viewer closes the video this long after it starts (default: at its end).
    std::optional<double> viewerClosesAfterSeconds;

    friend bool operator==(const LocalNetworkBehaviour&, const LocalNetworkBehaviour&) = default;
};

struct AdSettings {
    AdDeployment deployment;
    LocalNetworkBehaviour network;

    friend bool operator==(const AdSettings&, const AdSettings&) = default;
};

// A missing file gives the defaults. A broken one (not JSON, a value of the wrong type or out of range, not
// a regular file, unreadable, too large) gives the defaults and one warning naming the problem. A broken
// environment variable is ignored with a warning naming it; the other settings stay.
AdSettings LoadAdSettings(const std::filesystem::path& dataFolder, engine::Log& log);

} // namespace SixDiceGame::Ads
