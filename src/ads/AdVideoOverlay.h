// The local network's "video": a full-screen overlay over the game with a countdown and a close button.
// The reward arrives when the countdown ends; closing earlier skips the video and earns nothing.
#pragma once

#include "ads/AdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>

namespace SixDiceGame::Ads {

struct VideoPlan {
    double videoSeconds = 5.0;
    bool rewardValid = true;
    std::optional<double> viewerClosesAfterSeconds; // a scripted viewer instead of a player
};

class AdVideoOverlay final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AdVideoOverlay";

    // Builds the overlay on a new top-level object and starts the video.
    static void Play(engine::Engine& engine, std::shared_ptr<RewardVideoInteractionNotifications> listener,
                     VideoPlan plan);

    void Awake() override;

private:
    engine::Routine Countdown();
    engine::Routine ScriptedViewer(double closeAfterSeconds);
    void Close();
    void Build();

    std::shared_ptr<RewardVideoInteractionNotifications> listener_;
    VideoPlan plan_;
    bool rewarded_ = false;
    bool closed_ = false;
    engine::Ref<engine::Text> countdownLabel_;
    engine::Ref<engine::RectTransform> progressBar_;
};

} // namespace SixDiceGame::Ads
