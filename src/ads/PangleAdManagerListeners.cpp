// What the manager does with each load and interaction notification of the SDK (all on the main thread).
#include "ads/detail/PangleAdManagerListeners.h"

#include "engine/core/MainThreadQueue.h"

#include <fmt/format.h>

namespace SixDiceGame::Ads {

// Turns what the SDK reports about loading and showing a video into log lines, a player status, a
// stored ad and one answer to whoever asked for the video. The load listener writes straight into
// the manager: a failure sets only the status, a success also hands over the ad. The interaction
// listener mostly logs, but keeps the latest reward verdict until the video closes. Closing then
// queues the answer and, after it, the next load, so a verdict has to arrive before the close to
// count.
void PangleAdManager::RewardVideoLoadListener::OnError(int code, const std::string& message) {
    if (!manager) {
        return;
    }
    manager->WriteLog(fmt::format("【回调】加载失败 OnError: code={0}, message={1}", code, message));
    // Mismatched ids get a message saying what to check; any other code is shown with its text, so
    // code 7 with "x" ends in "7-x". An ad stored earlier stays as it was.
    manager->SetStatus(code == INVALID_IDS_ERROR_CODE
                           ? "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配"
                           : fmt::format("广告加载失败: {0}-{1}", code, message));
}

void PangleAdManager::RewardVideoLoadListener::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
    if (!manager) {
        return;
    }
    manager->WriteLog("【回调】加载成功 OnRewardVideoAdLoad");
    manager->SetStatus("广告准备就绪");
    // Sharing ownership keeps the ad alive after this notification returns, and replaces the one
    // held before.
    manager->rewardAd = std::move(ad);
}

void PangleAdManager::RewardVideoLoadListener::OnRewardVideoCached() {
    if (manager) {
        manager->WriteLog("【回调】广告已缓存 OnRewardVideoCached");
    }
}

// The ad passed here is ignored, because OnRewardVideoAdLoad is what stores it.
void PangleAdManager::RewardVideoLoadListener::OnRewardVideoCached(std::shared_ptr<RewardVideoAd> /*ad*/) {
    if (manager) {
        manager->WriteLog("【回调】广告已缓存 OnRewardVideoCached(ad)");
    }
}

// Checks the manager once, so the notifications that merely log need no check of their own.
void PangleAdManager::RewardVideoInteractionListener::Log(const std::string& msg) const {
    if (manager) {
        manager->WriteLog(msg);
    }
}

void PangleAdManager::RewardVideoInteractionListener::OnAdShow() {
    Log("广告展示 OnAdShow");
}

void PangleAdManager::RewardVideoInteractionListener::OnAdVideoBarClick() {
    Log("广告被点击 OnAdVideoBarClick");
}

void PangleAdManager::RewardVideoInteractionListener::OnVideoComplete() {
    Log("视频播放完成 OnVideoComplete");
}

void PangleAdManager::RewardVideoInteractionListener::OnVideoSkip() {
    Log("视频被跳过 OnVideoSkip");
}

void PangleAdManager::RewardVideoInteractionListener::OnVideoError() {
    Log("视频播放出错 OnVideoError");
}

void PangleAdManager::RewardVideoInteractionListener::OnRewardArrived(bool isRewardValid, int /*rewardType*/,
                                                                      const RewardExtraInfo& /*extraInfo*/) {
    Log(fmt::format("奖励到达 OnRewardArrived: valid={0}", isRewardValid ? "True" : "False"));
    // The last verdict wins: an invalid one after a valid one takes the reward back.
    shouldReward = isRewardValid;
}

void PangleAdManager::RewardVideoInteractionListener::OnAdClose() {
    Log(fmt::format("广告关闭 OnAdClose, shouldReward={0}", shouldReward ? "True" : "False"));
    if (!manager) {
        return;
    }
    // Never inside the SDK's notification: the asker hears at the queue's next drain.
    engine::MainThreadQueue::Instance(manager->GetEngine())
        .Enqueue([callback = callback, reward = shouldReward] {
            // The callback and the verdict were copied into the queued action, so it does not
            // depend on this listener still existing.
            if (callback) {
                if (reward) {
                    callback(true, "");
                } else {
                    callback(false, "观看完整视频才能获得奖励");
                }
            }
            // The next video, for the stored manager; one gone by now is not replaced by a fresh one.
            if (PangleAdManager* kept = _instance.Get()) {
                // Loading comes after the callback, so the asker is answered first. The stored
                // manager is thread-local, which is why this lookup belongs on the thread that
                // drains the queue.
                kept->LoadRewardAd();
            }
        });
}

} // namespace SixDiceGame::Ads
