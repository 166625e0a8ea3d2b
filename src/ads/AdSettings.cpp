// Reading the ad settings file and the SIXDICE_AD_* environment variables, each number checked against
// its range before the network may use it.
#include "ads/AdSettings.h"

#include "engine/services/files/RegularFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace SixDiceGame::Ads {
namespace {

using nlohmann::json;

// A value of the settings file outside what the network can use; the file is broken, like bad JSON.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int MIN_CODE = std::numeric_limits<int>::min();
constexpr int MAX_CODE = std::numeric_limits<int>::max();

// NaN and the infinities fail too: a NaN countdown would end before it starts.
bool IsSeconds(double seconds) {
    return std::isfinite(seconds) && seconds >= 0.0 && seconds <= MAX_AD_SECONDS;
}

// A number or, for anything else, the name of its type (a long string stays out of the warning).
std::string Shown(const json& value) {
    return value.is_number() ? value.dump() : value.type_name();
}

// The seconds at `key` of the network's object, or `fallback` when the key is absent.
double Seconds(const json& network, const char* key, double fallback) {
    if (!network.contains(key)) {
        return fallback;
    }
    const json& value = network.at(key);
    if (!value.is_number() || !IsSeconds(value.get<double>())) {
        throw BadValue(fmt::format("localNetwork.{} must be a number of seconds from 0 to {}, not {}", key,
                                   MAX_AD_SECONDS, Shown(value)));
    }
    return value.get<double>();
}

std::optional<int> ErrorCode(const json& network) {
    if (!network.contains("loadErrorCode")) {
        return std::nullopt;
    }
    const json& value = network.at("loadErrorCode");
    // Unsigned numbers apart, so that a huge one cannot wrap into range.
    const bool fits = value.is_number_unsigned()
                          ? std::in_range<int>(value.get<std::uint64_t>())
                          : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
    if (!fits) {
        throw BadValue(fmt::format("localNetwork.loadErrorCode must be a whole number from {} to {}, not {}",
                                   MIN_CODE, MAX_CODE, Shown(value)));
    }
    return value.get<int>();
}

void Apply(const json& root, AdSettings& settings) {
    AdDeployment& ids = settings.deployment;
    ids.appId = root.value("appId", ids.appId);
    ids.appName = root.value("appName", ids.appName);
    ids.rewardAdSlotId = root.value("rewardAdSlotId", ids.rewardAdSlotId);
    const json network = root.value("localNetwork", json::object());
    LocalNetworkBehaviour& n = settings.network;
    n.startDelaySeconds = Seconds(network, "startDelaySeconds", n.startDelaySeconds);
    n.loadDelaySeconds = Seconds(network, "loadDelaySeconds", n.loadDelaySeconds);
    n.videoSeconds = Seconds(network, "videoSeconds", n.videoSeconds);
    if (network.contains("startFailure")) {
        n.startFailure = network["startFailure"].get<std::string>();
    }
    n.loadErrorCode = ErrorCode(network);
    n.loadErrorMessage = network.value("loadErrorMessage", n.loadErrorMessage);
    n.loadNeverAnswers = network.value("loadNeverAnswers", n.loadNeverAnswers);
    n.rewardInvalid = network.value("rewardInvalid", n.rewardInvalid);
    if (network.contains("viewerClosesAfterSeconds")) {
        n.viewerClosesAfterSeconds = Seconds(network, "viewerClosesAfterSeconds", 0.0);
    }
}

void ReadFile(const std::filesystem::path& file, AdSettings& settings, engine::Log& log) {
    const engine::RegularFileRead read = engine::ReadRegularFile(file, AD_SETTINGS_MAX_BYTES);
    if (read.status == engine::RegularFileRead::Status::Missing) {
        return;
    }
    std::string problem = read.problem;
    if (read.status == engine::RegularFileRead::Status::Read) {
        try {
            Apply(json::parse(read.content), settings);
            return;
        } catch (const json::exception& error) {
            problem = error.what();
        } catch (const BadValue& error) {
            problem = error.what();
        }
    }
    settings = AdSettings{};
    log.Warning("Ad settings " + file.string() + " are not valid (" + problem + "); using the defaults");
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The whole of `text` as a number, or nothing (no trailing junk, no overflow).
template <typename Number> std::optional<Number> Parsed(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

void ReadEnvironment(AdSettings& settings, engine::Log& log) {
    LocalNetworkBehaviour& n = settings.network;
    if (const char* failure = Env("SIXDICE_AD_START_FAILURE")) {
        n.startFailure = failure;
    }
    if (const char* error = Env("SIXDICE_AD_LOAD_ERROR")) {
        // "CODE" or "CODE:message"
        const std::string_view text = error;
        const std::size_t colon = text.find(':');
        if (const std::optional<int> code = Parsed<int>(text.substr(0, colon))) {
            n.loadErrorCode = *code;
            n.loadErrorMessage = colon == std::string_view::npos ? "" : std::string(text.substr(colon + 1));
        } else {
            log.Warning(fmt::format("SIXDICE_AD_LOAD_ERROR is CODE or CODE:message with a whole-number CODE "
                                    "from {} to {}, not '{}'; ignored",
                                    MIN_CODE, MAX_CODE, text));
        }
    }
    n.loadNeverAnswers = n.loadNeverAnswers || Env("SIXDICE_AD_LOAD_SILENT") != nullptr;
    n.rewardInvalid = n.rewardInvalid || Env("SIXDICE_AD_INVALID_REWARD") != nullptr;
    if (const char* seconds = Env("SIXDICE_AD_VIDEO_SECONDS")) {
        const std::optional<double> parsed = Parsed<double>(seconds);
        if (parsed && IsSeconds(*parsed)) {
            n.videoSeconds = *parsed;
        } else {
            log.Warning(fmt::format("SIXDICE_AD_VIDEO_SECONDS is a number of seconds from 0 to {}, not '{}'; "
                                    "ignored",
                                    MAX_AD_SECONDS, seconds));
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
