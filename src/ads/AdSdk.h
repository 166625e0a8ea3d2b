// The rewarded-video ad SDK as the ad manager uses it: configuration, start, a loader, slot requests,
// load and interaction notifications, showing. Any network (the embedded local one, or a real client)
// plugs in behind these interfaces.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace SixDiceGame::Ads {

// The load error a network reports when the app id and the slot id do not belong together.
inline constexpr int INVALID_IDS_ERROR_CODE = 40006;

struct SdkConfig {
    std::string appId;
    std::string appName;
    bool supportMultiProcess = false;
    bool useMediation = false;
    bool debug = false;
};

// Each setter returns the builder, so a configuration reads as one chain.
class SdkConfigBuilder {
public:
    SdkConfigBuilder& AppId(std::string id);
    SdkConfigBuilder& AppName(std::string name);
    SdkConfigBuilder& SupportMultiProcess(bool support);
    SdkConfigBuilder& UseMediation(bool use);
    SdkConfigBuilder& Debug(bool debug);
    SdkConfig Build() const { return config_; }

private:
    SdkConfig config_;
};

enum class AdOrientation { Vertical, Horizontal };

struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    int imageWidth = 0;
    int imageHeight = 0;
    std::string userId;
    AdOrientation orientation = AdOrientation::Vertical;
};

class AdSlotBuilder {
public:
    AdSlotBuilder& CodeId(std::string id);
    AdSlotBuilder& SupportDeepLink(bool support);
    AdSlotBuilder& ImageAcceptedSize(int width, int height);
    AdSlotBuilder& UserId(std::string id);
    AdSlotBuilder& Orientation(AdOrientation orientation);
    AdSlot Build() const { return slot_; }

private:
    AdSlot slot_;
};

// Reward details that come with a reward notification; the game reads none of them.
struct RewardExtraInfo {
    std::string rewardName;
    int rewardAmount = 0;
};

class RewardVideoInteractionNotifications;

// A loaded rewarded video.
class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void SetRewardAdInteractionListener(std::shared_ptr<RewardVideoInteractionNotifications> listener,
                                                bool callbackOnMainThread) = 0;
    virtual void ShowRewardVideoAd() = 0;
};

class RewardVideoLoadNotifications {
public:
    virtual ~RewardVideoLoadNotifications() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

class RewardVideoInteractionNotifications {
public:
    virtual ~RewardVideoInteractionNotifications() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardArrived(bool isRewardValid, int rewardType, const RewardExtraInfo& extraInfo) = 0;
};

// Serves any number of load requests.
class AdNative {
public:
    virtual ~AdNative() = default;
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadNotifications> listener,
                                   bool callbackOnMainThread) = 0;
};

class AdSdk {
public:
    using StartCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~AdSdk() = default;
    virtual void Init(const SdkConfig& config) = 0;
    // The callback comes later, possibly on another thread, and never after the SDK object is destroyed
    // (a destructor waits for a callback under way).
    virtual void Start(StartCallback callback) = 0;
    virtual std::unique_ptr<AdNative> CreateAdNative() = 0;
};

} // namespace SixDiceGame::Ads
