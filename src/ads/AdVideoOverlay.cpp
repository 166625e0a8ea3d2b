// Builds and runs the local network's video overlay.
#include "ads/AdVideoOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <fmt/format.h>

namespace SixDiceGame::Ads {
namespace {

constexpr engine::Color SCREEN_COLOR{0.05f, 0.04f, 0.08f, 0.96f};
constexpr engine::Color CARD_COLOR{0.98f, 0.62f, 0.17f, 1.0f};
constexpr engine::Color TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color CLOSE_COLOR{0.25f, 0.25f, 0.3f, 0.9f};

engine::RectTransform& Place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& AddLabel(engine::SceneObject& object, std::string text, float size) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = TEXT_COLOR;
    label.horizontalAlignment = engine::HorizontalAlignment::Center;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.raycastTarget = false;
    return label;
}

} // namespace

void AdVideoOverlay::Play(engine::Engine& engine,
                          std::shared_ptr<RewardVideoInteractionNotifications> listener, VideoPlan plan) {
    engine::SceneObject& object = engine.GetScene().CreateObject(OBJECT_NAME);
    engine.GetScene().KeepAcrossLoads(object); // above every scene canvas, whatever loads meanwhile
    auto& overlay = object.AddComponent<AdVideoOverlay>();
    overlay.listener_ = std::move(listener);
    overlay.plan_ = plan;
    overlay.Build();
    overlay.listener_->OnAdShow();
    overlay.StartRoutine(overlay.Countdown());
    if (plan.viewerClosesAfterSeconds) {
        overlay.StartRoutine(overlay.ScriptedViewer(*plan.viewerClosesAfterSeconds));
    }
}

void AdVideoOverlay::Awake() {
    Owner().AddComponent<engine::Canvas>();
}

void AdVideoOverlay::Build() {
    engine::Scene& scene = GetEngine().GetScene();
    engine::SceneObject& screen = scene.CreateObject("Screen", &Owner());
    auto& screenRect = Place(screen, {0, 0}, {0, 0}, {0, 0});
    screenRect.anchorMax = {1, 1};
    screen.AddComponent<engine::Image>().color = SCREEN_COLOR; // takes every tap meant for the game

    engine::SceneObject& card = scene.CreateObject("Card", &screen);
    Place(card, {0.5f, 0.5f}, {0, 120}, {860, 560});
    card.AddComponent<engine::Image>().color = CARD_COLOR;
    engine::SceneObject& title = scene.CreateObject("Title", &card);
    Place(title, {0.5f, 0.5f}, {0, 150}, {800, 140});
    AddLabel(title, "激励视频 · 试玩广告", 64);
    engine::SceneObject& countdown = scene.CreateObject("Countdown", &card);
    Place(countdown, {0.5f, 0.5f}, {0, -60}, {800, 200});
    countdownLabel_ = &AddLabel(countdown, "", 52);

    engine::SceneObject& close = scene.CreateObject("Close", &screen);
    Place(close, {1, 1}, {-110, -110}, {150, 110});
    close.AddComponent<engine::Image>().color = CLOSE_COLOR;
    close.AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    engine::SceneObject& closeText = scene.CreateObject("Text", &close);
    Place(closeText, {0.5f, 0.5f}, {0, 0}, {150, 110});
    AddLabel(closeText, "关闭", 44);
}

engine::Routine AdVideoOverlay::Countdown() {
    double elapsed = 0.0;
    while (elapsed < plan_.videoSeconds) {
        if (countdownLabel_) {
            const int left = static_cast<int>(std::ceil(plan_.videoSeconds - elapsed));
            countdownLabel_->SetText(fmt::format("{} 秒后获得奖励", left));
        }
        co_await engine::NextFrame{};
        elapsed += GetEngine().Time().deltaTime;
    }
    listener_->OnVideoComplete();
    listener_->OnRewardArrived(plan_.rewardValid, 0, RewardExtraInfo{"reward", 1});
    rewarded_ = true;
    if (countdownLabel_) {
        countdownLabel_->SetText(plan_.rewardValid ? "奖励已发放，请关闭广告" : "奖励发放失败");
    }
}

engine::Routine AdVideoOverlay::ScriptedViewer(double closeAfterSeconds) {
    co_await engine::WaitSeconds{static_cast<float>(closeAfterSeconds)};
    Close();
}

void AdVideoOverlay::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (!rewarded_) {
        listener_->OnVideoSkip();
    }
    listener_->OnAdClose();
    Owner().Destroy();
}

} // namespace SixDiceGame::Ads
