// Reading the ad settings file and the SIXDICE_AD_* environment variables.
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace SixDiceGame::Ads {
namespace {

using nlohmann::json;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

void ReadFile(const std::filesystem::path& file, AdSettings& settings, engine::Log& log) {
    std::ifstream in(file);
    if (!in) {
        return;
    }
    try {
        const json root = json::parse(in);
        AdDeployment& ids = settings.deployment;
        ids.appId = root.value("appId", ids.appId);
        ids.appName = root.value("appName", ids.appName);
        ids.rewardAdSlotId = root.value("rewardAdSlotId", ids.rewardAdSlotId);
        const json network = root.value("localNetwork", json::object());
        LocalNetworkBehaviour& n = settings.network;
        n.startDelaySeconds = network.value("startDelaySeconds", n.startDelaySeconds);
        n.loadDelaySeconds = network.value("loadDelaySeconds", n.loadDelaySeconds);
        n.videoSeconds = network.value("videoSeconds", n.videoSeconds);
        if (network.contains("startFailure")) {
            n.startFailure = network["startFailure"].get<std::string>();
        }
        if (network.contains("loadErrorCode")) {
            n.loadErrorCode = network["loadErrorCode"].get<int>();
        }
        n.loadErrorMessage = network.value("loadErrorMessage", n.loadErrorMessage);
        n.loadNeverAnswers = network.value("loadNeverAnswers", n.loadNeverAnswers);
        n.rewardInvalid = network.value("rewardInvalid", n.rewardInvalid);
        if (network.contains("viewerClosesAfterSeconds")) {
            n.viewerClosesAfterSeconds = network["viewerClosesAfterSeconds"].get<double>();
        }
    } catch (const json::exception& error) {
        settings = AdSettings{};
        log.Warning("Ad settings " + file.string() + " are not valid (" + error.what() +
                    "); using the defaults");
    }
}

void ReadEnvironment(AdSettings& settings, engine::Log& log) {
    LocalNetworkBehaviour& n = settings.network;
    if (const char* failure = Env("SIXDICE_AD_START_FAILURE")) {
        n.startFailure = failure;
    }
    if (const char* error = Env("SIXDICE_AD_LOAD_ERROR")) {
        // "CODE" or "CODE:message"
        const std::string text = error;
        const std::size_t colon = text.find(':');
        try {
            n.loadErrorCode = std::stoi(text.substr(0, colon));
            n.loadErrorMessage = colon == std::string::npos ? "" : text.substr(colon + 1);
        } catch (const std::exception&) {
            log.Warning("SIXDICE_AD_LOAD_ERROR is CODE or CODE:message, not '" + text + "'; ignored");
        }
    }
    n.loadNeverAnswers = n.loadNeverAnswers || Env("SIXDICE_AD_LOAD_SILENT") != nullptr;
    n.rewardInvalid = n.rewardInvalid || Env("SIXDICE_AD_INVALID_REWARD") != nullptr;
    if (const char* seconds = Env("SIXDICE_AD_VIDEO_SECONDS")) {
        try {
            n.videoSeconds = std::stod(seconds);
        } catch (const std::exception&) {
            log.Warning(std::string("SIXDICE_AD_VIDEO_SECONDS is a number of seconds, not '") + seconds +
                        "'; ignored");
        }
    }
}

} // namespace

AdSettings LoadAdSettings(const std::filesystem::path& dataFolder, engine::Log& log) {
    AdSettings settings;
    ReadFile(dataFolder / AD_SETTINGS_FILE, settings, log);
    ReadEnvironment(settings, log);
    return settings;
}

} // namespace SixDiceGame::Ads
