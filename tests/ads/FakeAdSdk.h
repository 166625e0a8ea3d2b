// An ad SDK whose every answer the test gives by hand: it records what the manager asked for and lets
// the test deliver start, load and interaction notifications when it wants.
#pragma once

#include "ads/AdSdk.h"

#include <memory>
#include <optional>
#include <vector>

namespace SixDiceGame::Ads::testing {

struct FakeAd final : RewardVideoAd {
    void SetRewardAdInteractionListener(std::shared_ptr<RewardVideoInteractionNotifications> l,
                                        bool) override {
        listener = std::move(l);
    }
    void ShowRewardVideoAd() override { ++shows; }

    std::shared_ptr<RewardVideoInteractionNotifications> listener;
    int shows = 0;
};

struct FakeSdkState {
    std::optional<SdkConfig> config;
    AdSdk::StartCallback start;
    std::vector<AdSlot> slots;
    std::vector<std::shared_ptr<RewardVideoLoadNotifications>> loads;
};

class FakeAdSdk final : public AdSdk {
public:
    explicit FakeAdSdk(std::shared_ptr<FakeSdkState> state) : state_(std::move(state)) {}
    void Init(const SdkConfig& config) override { state_->config = config; }
    void Start(StartCallback callback) override { state_->start = std::move(callback); }
    std::unique_ptr<AdNative> CreateAdNative() override { return std::make_unique<Loader>(state_); }

private:
    struct Loader final : AdNative {
        explicit Loader(std::shared_ptr<FakeSdkState> shared) : state(std::move(shared)) {}
        void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadNotifications> listener,
                               bool) override {
            state->slots.push_back(slot);
            state->loads.push_back(std::move(listener));
        }
        std::shared_ptr<FakeSdkState> state;
    };
    std::shared_ptr<FakeSdkState> state_;
};

} // namespace SixDiceGame::Ads::testing
