// The embedded local ad network: start on a worker thread, loads answered on the main thread after a
// delay, the video shown as an overlay.
#include "ads/LocalAdNetwork.h"

#include "ads/AdVideoOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/KeptObject.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace SixDiceGame::Ads {
namespace {

// Acts as an ad network inside the game, with outcomes chosen by the settings. Start waits on a
// worker thread and calls back from there; a load is queued on a kept scene component and answered
// after a game-time delay with an error or a video object, which opens the overlay when shown.
// Init has to run before CreateAdNative, because the app id it stores is checked at that moment
// and the result goes with the new AdNative into its loads.
constexpr std::size_t APP_ID_DIGITS = 7;
constexpr std::size_t SLOT_ID_DIGITS = 9;

// Exact length and plain digits only: with a count of 7, "5432101" passes, while "543210" and
// "54321 1" fail.
bool IsDigits(const std::string& text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Runs the network's delayed answers on the main thread, as game-time routines.
class LocalAdNetworkClock final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "LocalAdNetwork";

    // Found by name or created on demand, so requests share one component, and an answer still
    // pending is not lost when a scene loads.
    static LocalAdNetworkClock& Of(engine::Engine& engine) {
        return engine::FindOrCreateKept<LocalAdNetworkClock>(engine.GetScene(), OBJECT_NAME);
    }

    void After(double seconds, std::function<void()> action) {
        StartRoutine(Delayed(seconds, std::move(action)));
    }

private:
    // The parameters are taken by value so that the coroutine keeps its own action while
    // suspended, after the caller has returned.
    engine::Routine Delayed(double seconds, std::function<void()> action) {
        co_await engine::WaitSeconds{static_cast<float>(seconds)};
        action();
    }
};

class LocalRewardVideo final : public RewardVideoAd {
public:
    LocalRewardVideo(engine::Engine& engine, VideoPlan plan) : engine_(engine), plan_(plan) {}

    void SetRewardAdInteractionListener(std::shared_ptr<RewardVideoInteractionNotifications> listener,
                                        bool /*callbackOnMainThread: the overlay runs there*/) override {
        listener_ = std::move(listener);
    }

    void ShowRewardVideoAd() override {
        // The overlay calls its listener unchecked, so showing without one does nothing.
        if (listener_) {
            AdVideoOverlay::Play(engine_, listener_, plan_);
        }
    }

private:
    engine::Engine& engine_;
    VideoPlan plan_;
    std::shared_ptr<RewardVideoInteractionNotifications> listener_;
};

class LocalAdNative final : public AdNative {
public:
    LocalAdNative(engine::Engine& engine, const AdSettings& settings, bool validApp)
        : engine_(engine), behaviour_(settings.network), validApp_(validApp) {}

    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadNotifications> listener,
                           bool /*callbackOnMainThread: the clock runs there*/) override {
        // Not even an error is sent; the caller's own time-out has to end the wait.
        if (behaviour_.loadNeverAnswers) {
            return;
        }
        const bool validIds = validApp_ && IsDigits(slot.codeId, SLOT_ID_DIGITS);
        const VideoPlan plan{behaviour_.videoSeconds, !behaviour_.rewardInvalid,
                             behaviour_.viewerClosesAfterSeconds};
        // The answer captures these locals instead of this, so it does not depend on the AdNative
        // still existing when the delay ends. The engine is held by reference and must outlive the
        // wait.
        engine::Engine& engine = engine_;
        const LocalNetworkBehaviour behaviour = behaviour_;
        LocalAdNetworkClock::Of(engine_).After(
            behaviour_.loadDelaySeconds, [listener, validIds, plan, behaviour, &engine] {
                // Bad ids come before a configured load error: with both, the listener gets
                // INVALID_IDS_ERROR_CODE.
                if (!validIds) {
                    listener->OnError(INVALID_IDS_ERROR_CODE, "app id or code id is not valid");
                } else if (behaviour.loadErrorCode) {
                    listener->OnError(*behaviour.loadErrorCode, behaviour.loadErrorMessage);
                } else {
                    auto ad = std::make_shared<LocalRewardVideo>(engine, plan);
                    // The loaded notification comes first, then both cached ones; the first and
                    // last carry the same ad object.
                    listener->OnRewardVideoAdLoad(ad);
                    listener->OnRewardVideoCached();
                    listener->OnRewardVideoCached(ad);
                }
            });
    }

private:
    engine::Engine& engine_;
    LocalNetworkBehaviour behaviour_;
    bool validApp_;
};

class LocalAdNetwork final : public AdSdk {
public:
    LocalAdNetwork(engine::Engine& engine, AdSettings settings)
        : engine_(engine), settings_(std::move(settings)) {}

    ~LocalAdNetwork() override {
        {
            // Changing the flag under the mutex keeps the worker from missing the wake-up between
            // its check and its sleep. The join then waits for a callback under way, since the
            // thread uses this object's members.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (starter_.joinable()) {
            starter_.join();
        }
    }

    void Init(const SdkConfig& config) override { config_ = config; }

    // Answers from a worker thread, as a real SDK may.
    void Start(StartCallback callback) override {
        // Call Start once per object: assigning over a thread that is still joinable terminates
        // the program.
        starter_ = std::thread([this, callback = std::move(callback)] {
            std::unique_lock lock(mutex_);
            const auto delay = std::chrono::duration<double>(settings_.network.startDelaySeconds);
            // True means destruction began during the delay, so the callback is dropped; false
            // means the full delay passed.
            if (wake_.wait_for(lock, delay, [this] { return stopping_; })) {
                return;
            }
            // The callback is the caller's code and runs without the mutex held. The settings read
            // below are const and need no lock.
            lock.unlock();
            if (settings_.network.startFailure) {
                callback(false, *settings_.network.startFailure);
            } else {
                callback(true, "");
            }
        });
    }

    std::unique_ptr<AdNative> CreateAdNative() override {
        return std::make_unique<LocalAdNative>(engine_, settings_, IsDigits(config_.appId, APP_ID_DIGITS));
    }

private:
    engine::Engine& engine_;
    const AdSettings settings_;
    SdkConfig config_;
    std::thread starter_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

} // namespace

std::shared_ptr<AdSdk> MakeLocalAdNetwork(engine::Engine& engine, const AdSettings& settings) {
    return std::make_shared<LocalAdNetwork>(engine, settings);
}

} // namespace SixDiceGame::Ads
