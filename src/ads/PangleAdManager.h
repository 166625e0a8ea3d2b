// The one gateway to the rewarded-video ad SDK: starts it, keeps one video loaded, shows it for a
// booster and reports once whether the reward was earned; withholds ads before a fixed local date;
// writes every step to "ad_debug_log.txt" in the data folder, kept under a cap with one older copy.
// The game knows it only as its RewardedVideo.
#pragma once

#include "ads/AdSdk.h"
#include "ads/AdSettings.h"
#include "engine/core/ActionQueue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RewardedVideo.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
class Engine;
}

namespace SixDiceGame::Ads {

class PangleAdManager final : public engine::Component, public RewardedVideo {
public:
    // Makes the SDK the manager talks to; the default is the embedded local network.
    using SdkFactory =
        std::function<std::shared_ptr<AdSdk>(engine::Engine& engine, const AdSettings& settings)>;

    static constexpr const char* OBJECT_NAME = "PangleAdManager";
    static constexpr const char* LOG_FILE_NAME = "ad_debug_log.txt";
    // A line that would take the log past this becomes the first of a fresh log; the full one is kept
    // as "ad_debug_log.txt.1".
    static constexpr std::size_t LOG_FILE_MAX_BYTES = 1024 * 1024;

    // The process's manager: the stored one, else one in the scene, else one on a new kept object.
    static PangleAdManager& Instance(engine::Engine& engine);
    static void SetSdkFactory(SdkFactory factory);

    // Scene setting: the deployment's slot id may be overridden.
    std::string RewardAdSlotId;

    void Awake() override;
    void Start() override;
    // Lets the SDK go (joining any thread of its) while the manager's object still exists.
    void OnDestroy() override;

    void ShowRewardAd(CompletionCallback onClose) override;
    bool IsAdRestricted() const override;
    void WriteLog(const std::string& msg);

    // For tests and tools: what the player would be told now.
    std::string StatusMessage() const;
    bool IsInitialized() const { return isInitialized.load(); }

private:
    class RewardVideoLoadListener;
    class RewardVideoInteractionListener;

    void InitSDK();
    void OnPangleInit(bool success, const std::string& message);
    void LoadRewardAd();
    engine::Routine LoadTimeoutCheck();
    engine::Routine WaitForInitAndLoad();
    void SetStatus(std::string status);

    static thread_local engine::Ref<PangleAdManager> _instance; // the engine on this thread's

    std::string appId;
    std::string appName;
    std::unique_ptr<AdNative> adNative;
    std::shared_ptr<RewardVideoAd> rewardAd;
    std::shared_ptr<RewardVideoLoadListener> loadListener;
    std::atomic<bool> isInitialized{false};
    mutable std::mutex statusMutex; // the SDK's start callback may set the status from its own thread
    std::string statusMessage = "广告系统初始化中...";
    std::filesystem::path logFilePath;
    std::mutex logFileMutex;
    bool logFileFailing = false; // guarded by logFileMutex: the last append failed and was reported
    // The main-thread queue, fetched at start on the main thread (empty before); it lives as long as the
    // engine, so the SDK's thread may use it without touching the scene.
    engine::ActionQueue* _dispatcher = nullptr;
    bool isWaitingForInit = false;
    AdSettings adSettings; // read at start-up: the SDK is made from it
    // Last: destroyed first, so that an SDK thread still running finishes while the fields above live.
    std::shared_ptr<AdSdk> sdk;
};

} // namespace SixDiceGame::Ads
