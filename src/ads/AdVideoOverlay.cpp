// Builds and runs the local network's video overlay.
#include "ads/AdVideoOverlay.h"

#include "engine/core/Engine.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <fmt/format.h>

namespace SixDiceGame::Ads {
namespace {

// Shows a timed full-screen panel and reports its progress to a listener. Play creates the object,
// hands over the listener and plan, builds the widgets and then starts one or two routines.
// Countdown and Close share rewarded_: the first sets it once the reward is reported, the second
// reads it to decide whether the video was skipped. Close runs from the button or from the
// scripted viewer, and ends by destroying the object.
constexpr engine::Color SCREEN_COLOR{0.05f, 0.04f, 0.08f, 0.96f};
constexpr engine::Color CARD_COLOR{1.0f, 0.95f, 0.86f, 1.0f};
constexpr engine::Color TITLE_COLOR{0.55f, 0.12f, 0.1f, 1.0f};
constexpr engine::Color TEXT_COLOR{0.22f, 0.12f, 0.07f, 1.0f};
constexpr engine::Color TRACK_COLOR{0.85f, 0.78f, 0.68f, 1.0f};
constexpr engine::Color BAR_COLOR{0.99f, 0.66f, 0.18f, 1.0f};
constexpr engine::Color CLOSE_COLOR{0.3f, 0.3f, 0.36f, 1.0f};
constexpr engine::Color WHITE_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float BAR_WIDTH = 700.0f;
// The art's 9-slice edges, in picture pixels.
constexpr engine::SliceBorder CARD_BORDER{72, 72, 72, 72};
constexpr engine::SliceBorder BUTTON_BORDER{52, 52, 52, 52};

// Both anchors are the same point, so sizeDelta is the full size rather than a margin. A caller
// that wants stretching moves anchorMax afterwards, as Screen does.
engine::RectTransform& Place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& AddLabel(engine::SceneObject& object, std::string text, float size, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = color;
    label.horizontalAlignment = engine::HorizontalAlignment::Center;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    // Labels let taps through, so the text on the close button does not cover the button beneath
    // it.
    label.raycastTarget = false;
    return label;
}

engine::Image& AddPicture(engine::SceneObject& object, engine::Resources& resources, const char* path,
                          engine::SliceBorder border, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.picture = resources.LoadPicture(path);
    image.border = border;
    image.color = color;
    return image;
}

} // namespace

// The listener must not be null: OnAdShow and the later notifications are called on it unchecked.
void AdVideoOverlay::Play(engine::Engine& engine,
                          std::shared_ptr<RewardVideoInteractionNotifications> listener, VideoPlan plan) {
    engine::SceneObject& object = engine.GetScene().CreateObject(OBJECT_NAME);
    engine.GetScene().KeepAcrossLoads(object); // above every scene canvas, whatever loads meanwhile
    auto& overlay = object.AddComponent<AdVideoOverlay>();
    overlay.listener_ = std::move(listener);
    overlay.plan_ = plan;
    overlay.Build();
    // Reported before the routines start, so the listener hears of the showing before completion,
    // reward or close.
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
    engine::Resources& resources = GetEngine().GetResources();
    engine::SceneObject& screen = scene.CreateObject("Screen", &Owner());
    auto& screenRect = Place(screen, {0, 0}, {0, 0}, {0, 0});
    // Anchors in opposite corners with zero size make the screen fill its parent at any
    // resolution.
    screenRect.anchorMax = {1, 1};
    screen.AddComponent<engine::Image>().color = SCREEN_COLOR; // takes every tap meant for the game

    engine::SceneObject& card = scene.CreateObject("Card", &screen);
    Place(card, {0.5f, 0.5f}, {0, 80}, {900, 640});
    AddPicture(card, resources, "UI/Game/tip_panel", CARD_BORDER, CARD_COLOR);
    engine::SceneObject& title = scene.CreateObject("Title", &card);
    Place(title, {0.5f, 0.5f}, {0, 200}, {800, 110});
    AddLabel(title, "激励视频", 72, TITLE_COLOR);
    engine::SceneObject& pitch = scene.CreateObject("Pitch", &card);
    Place(pitch, {0.5f, 0.5f}, {0, 70}, {800, 90});
    AddLabel(pitch, "看完视频即可获得道具奖励", 44, TEXT_COLOR);
    engine::SceneObject& countdown = scene.CreateObject("Countdown", &card);
    Place(countdown, {0.5f, 0.5f}, {0, -60}, {800, 90});
    countdownLabel_ = &AddLabel(countdown, "", 48, TEXT_COLOR);

    engine::SceneObject& track = scene.CreateObject("Track", &card);
    Place(track, {0.5f, 0.5f}, {0, -170}, {BAR_WIDTH, 36});
    track.AddComponent<engine::Image>().color = TRACK_COLOR;
    engine::SceneObject& bar = scene.CreateObject("Bar", &track);
    auto& barRect = Place(bar, {0, 0.5f}, {0, 0}, {0, 36});
    // Pivot and anchor both lie on the track's left edge, so widening the bar extends it to the
    // right only.
    barRect.pivot = {0, 0.5f};
    bar.AddComponent<engine::Image>().color = BAR_COLOR;
    progressBar_ = &barRect;

    engine::SceneObject& close = scene.CreateObject("Close", &screen);
    // Anchored to the top right corner and moved inwards by 120 and 110, so it keeps its place
    // when the screen size changes.
    Place(close, {1, 1}, {-120, -110}, {180, 110});
    AddPicture(close, resources, "UI/Game/button", BUTTON_BORDER, CLOSE_COLOR);
    close.AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    engine::SceneObject& closeText = scene.CreateObject("Text", &close);
    Place(closeText, {0.5f, 0.5f}, {0, 0}, {180, 110});
    AddLabel(closeText, "关闭", 44, WHITE_TEXT);
}

engine::Routine AdVideoOverlay::Countdown() {
    double elapsed = 0.0;
    // A length of 0 skips the loop: the reward is reported without waiting for a frame, and the
    // division below never sees a zero.
    while (elapsed < plan_.videoSeconds) {
        if (countdownLabel_) {
            // Rounded up, so the count does not reach 0 early: with 5 seconds planned and 4.7
            // elapsed it still shows 1.
            const int left = static_cast<int>(std::ceil(plan_.videoSeconds - elapsed));
            countdownLabel_->SetText(fmt::format("{} 秒后获得奖励", left));
        }
        if (progressBar_) {
            // After 2 of 5 seconds the bar is 700 * 0.4 = 280 wide.
            progressBar_->sizeDelta.x = BAR_WIDTH * static_cast<float>(elapsed / plan_.videoSeconds);
        }
        co_await engine::NextFrame{};
        elapsed += GetEngine().Time().deltaTime;
    }
    listener_->OnVideoComplete();
    listener_->OnRewardArrived(plan_.rewardValid, 0, RewardExtraInfo{"reward", 1});
    // Set for an invalid reward too: it records that the video ran to its end, so closing
    // afterwards is not reported as a skip.
    rewarded_ = true;
    if (progressBar_) {
        progressBar_->sizeDelta.x = BAR_WIDTH;
    }
    if (countdownLabel_) {
        countdownLabel_->SetText(plan_.rewardValid ? "奖励已发放，请关闭广告" : "奖励发放失败");
    }
}

// Ends in the same Close as the button, so a time shorter than the video gives a skip and no
// reward.
engine::Routine AdVideoOverlay::ScriptedViewer(double closeAfterSeconds) {
    co_await engine::WaitSeconds{static_cast<float>(closeAfterSeconds)};
    Close();
}

void AdVideoOverlay::Close() {
    // The button and the scripted viewer can both get here; only the first call may notify the
    // listener.
    if (closed_) {
        return;
    }
    closed_ = true;
    if (!rewarded_) {
        // A skip is reported before the close, so a listener that settles the result in OnAdClose
        // already knows of it.
        listener_->OnVideoSkip();
    }
    listener_->OnAdClose();
    Owner().Destroy();
}

} // namespace SixDiceGame::Ads
