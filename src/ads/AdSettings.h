// Deployment ids of the ad network and the behaviour of the embedded local network, read from
// "ads.json" in the data folder and from SIXDICE_AD_* environment variables (which win).
#pragma once

#include "engine/services/Log.h"

#include <filesystem>
#include <optional>
#include <string>

namespace SixDiceGame::Ads {

inline constexpr const char* AD_SETTINGS_FILE = "ads.json";

struct AdDeployment {
    std::string appId = "5432101";
    std::string appName = "Talvorin";
    std::string rewardAdSlotId = "987654321";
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
};

struct AdSettings {
    AdDeployment deployment;
    LocalNetworkBehaviour network;
};

// A missing file gives the defaults; a broken one gives the defaults and a warning naming the problem.
AdSettings LoadAdSettings(const std::filesystem::path& dataFolder, engine::Log& log);

} // namespace SixDiceGame::Ads
