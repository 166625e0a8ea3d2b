// The ad manager's receivers of the SDK's load and interaction notifications.
#pragma once

#include "ads/PangleAdManager.h"

namespace SixDiceGame::Ads {

// Declares the two receivers through which the SDK reaches the manager, one for loading and one
// for showing. Both refer back to the manager through an engine reference that they test before
// use, as it may be gone when a notification comes. The load receiver keeps nothing else, while
// the interaction receiver also carries the asker's callback and the verdict.
class PangleAdManager::RewardVideoLoadListener final : public RewardVideoLoadNotifications {
public:
    explicit RewardVideoLoadListener(PangleAdManager* owner) : manager(owner) {}

    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override;
    void OnRewardVideoCached() override;
    void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) override;

private:
    engine::Ref<PangleAdManager> manager;
};

// Serves a single showing: nothing resets the verdict, so reusing the object could carry an
// earlier reward into the next video.
class PangleAdManager::RewardVideoInteractionListener final : public RewardVideoInteractionNotifications {
public:
    RewardVideoInteractionListener(CompletionCallback onComplete, PangleAdManager* owner)
        : callback(std::move(onComplete)), manager(owner) {}

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoSkip() override;
    void OnVideoError() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const RewardExtraInfo& extraInfo) override;

private:
    void Log(const std::string& msg) const;

    // May be empty; the queued answer tests it before calling.
    CompletionCallback callback;
    // Starts false so that a video closed without any verdict counts as not earned.
    bool shouldReward = false;
    engine::Ref<PangleAdManager> manager;
};

} // namespace SixDiceGame::Ads
