// Building the settings card once, and carrying each option to the sound device, the window and the
// dice roller.
#include "game/SettingsScreen.h"

#include "engine/core/Engine.h"
#include "engine/services/Audio.h"
#include "engine/services/Input.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/SimpleDiceController.h"
#include "game/detail/PanelParts.h"

#include <algorithm>
#include <string>

namespace SixDiceGame {
namespace {

// Every option lives in one settings_ value, and each button, like F11, passes Change a small
// function that edits it. Change then applies the result, stores it and redraws the card, so the
// controls never hold state of their own. Awake builds the card and finds the dice roller; Start
// relies on both when it loads the stored options and applies them.
constexpr const char* TITLE = "设置";
constexpr const char* CLOSE = "关闭";
constexpr const char* ON = "开";
constexpr const char* OFF = "关";
constexpr const char* SOUND = "声音";
constexpr const char* VOLUME = "音量";
constexpr const char* FAST_DICE = "快速骰子";
constexpr const char* REDUCE_MOTION = "减少动态效果";
constexpr const char* FULL_SCREEN = "全屏（F11）";

constexpr engine::Vec2 CARD_SIZE{920.0f, 1180.0f};
constexpr float FIRST_ROW_Y = -230.0f;
constexpr float ROW_STEP = 170.0f;
constexpr float ROW_HEIGHT = 130.0f;
constexpr float ROW_INSET = 70.0f;
constexpr engine::Vec2 SWITCH_SIZE{200.0f, 110.0f};
constexpr engine::Vec2 STEP_SIZE{110.0f, 110.0f};
constexpr float LABEL_SIZE = 46.0f;

void ShowSwitch(const engine::Ref<engine::Button>& button, bool on) {
    if (!button) {
        return;
    }
    // A button whose target graphic is not an image keeps its colour and shows its state by the
    // label alone.
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get())) {
        image->color = on ? panel::CONFIRM : panel::QUIET;
    }
    if (engine::Text* label = panel::ButtonLabel(*button)) {
        label->SetText(on ? ON : OFF);
    }
}

// A rectangle at the right end of a row, `fromRight` units in from it.
panel::Placement AtRowEnd(engine::Vec2 size, float fromRight) {
    // Anchors and pivot all sit at the middle of the right edge, so fromRight is the distance to
    // the rectangle's own right side, whatever its width.
    return {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-fromRight, 0.0f}, size};
}

} // namespace

void SettingsScreen::Awake() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    if (!canvas) {
        return;
    }
    Build(*canvas);
    if (engine::SceneObject* opener = canvas->FindChild(TITLE_BUTTON)) {
        if (auto* button = opener->GetComponent<engine::Button>()) {
            button->onClick.AddListener([this] { Open(); });
        }
    }
    // Without a roller the two dice options can still be switched and stored; ApplySoundAndDice
    // just skips the dice.
    if (engine::SceneObject* holder = canvas->FindChild(DICE_ROLLER)) {
        roller_ = holder->GetComponent<SimpleDiceController>();
    }
}

void SettingsScreen::Start() {
    if (roller_) {
        // Taken before ApplySoundAndDice first writes to the roller. Each later change works from
        // these scene values, so switching an option back and forth does not build on numbers
        // already altered.
        sceneTurn_ = {roller_->rotationDuration, roller_->minRotationCycles, roller_->maxRotationCycles};
    }
    settings_ = GameSettings::Load(GetEngine().GetSettings());
    ApplySoundAndDice();
    // Only a stored "on" touches the window here; otherwise it stays in the mode it started in.
    if (settings_.fullScreen) {
        GetEngine().GetBackend().SetFullScreen(true);
    }
    ShowSettings();
}

void SettingsScreen::Build(engine::SceneObject& canvas) {
    engine::SceneObject& shade = panel::Element(canvas, PANEL, panel::Inset(0, 0, 0, 0));
    panel_ = &shade;
    engine::SceneObject& card =
        panel::ShadeWithCard(shade, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, CARD_SIZE});
    engine::SceneObject& title = panel::Element(
        card, "Title", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {0.0f, 100.0f}});
    panel::Label(title, TITLE, 60.0f, panel::ACCENT, engine::HorizontalAlignment::Center);

    switches_.sound = &Switch(Row(card, 0, SOUND), "Sound", [](GameSettings& s) { s.soundOn = !s.soundOn; });
    engine::SceneObject& volume = Row(card, 1, VOLUME);
    // Makes an edit that moves the volume by a fixed amount and stops at both ends, so pressing
    // Louder at MAX_VOLUME leaves it there.
    const auto step = [](int by) {
        return [by](GameSettings& s) { s.volume = std::clamp(s.volume + by, 0, GameSettings::MAX_VOLUME); };
    };
    panel::LabelledButton(volume, "Louder", AtRowEnd(STEP_SIZE, 0.0f), "+", 56.0f, panel::CONFIRM)
        .onClick.AddListener([this, louder = step(GameSettings::VOLUME_STEP)] { Change(louder); });
    // The three parts sit edge to edge from the right: Louder takes 110 units, the value the next
    // 150, and Quieter starts 260 units in. A new width for the value has to be changed in
    // Quieter's placement too.
    engine::SceneObject& value = panel::Element(volume, "Value", AtRowEnd({150.0f, ROW_HEIGHT}, STEP_SIZE.x));
    // The label stays empty until Start calls ShowSettings, once the stored volume is known.
    switches_.volume = &panel::Label(value, "", LABEL_SIZE, panel::INK, engine::HorizontalAlignment::Center);
    panel::LabelledButton(volume, "Quieter", AtRowEnd(STEP_SIZE, STEP_SIZE.x + 150.0f), "−", 56.0f,
                          panel::CONFIRM)
        .onClick.AddListener([this, quieter = step(-GameSettings::VOLUME_STEP)] { Change(quieter); });
    switches_.fastDice =
        &Switch(Row(card, 2, FAST_DICE), "FastDice", [](GameSettings& s) { s.fastDice = !s.fastDice; });
    switches_.reduceMotion = &Switch(Row(card, 3, REDUCE_MOTION), "ReduceMotion",
                                     [](GameSettings& s) { s.reduceMotion = !s.reduceMotion; });
    switches_.fullScreen = &Switch(Row(card, 4, FULL_SCREEN), "FullScreen",
                                   [](GameSettings& s) { s.fullScreen = !s.fullScreen; });

    panel::LabelledButton(card, "Close",
                          {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 110.0f}, {340.0f, 120.0f}}, CLOSE,
                          48.0f, panel::CONFIRM)
        .onClick.AddListener([this] { Close(); });
    shade.SetActive(false);
}

engine::SceneObject& SettingsScreen::Row(engine::SceneObject& card, int index, const char* label) {
    // Rows are placed by their centres below the card's top edge: index 0 at -230, index 4 at -230
    // - 4 * 170 = -910. The negative width takes 70 units off each side, leaving 780 of the card's
    // 920.
    engine::SceneObject& row = panel::Element(card, label,
                                              {{0.0f, 1.0f},
                                               {1.0f, 1.0f},
                                               {0.5f, 0.5f},
                                               {0.0f, FIRST_ROW_Y - ROW_STEP * static_cast<float>(index)},
                                               {-2 * ROW_INSET, ROW_HEIGHT}});
    engine::SceneObject& text = panel::Element(row, "Label", panel::Inset(0, 0, 0, 0));
    panel::Label(text, label, LABEL_SIZE, panel::INK);
    return row;
}

engine::Button& SettingsScreen::Switch(engine::SceneObject& row, const char* name,
                                       std::function<void(GameSettings&)> flip) {
    // Each switch is made in its "off" look; ShowSettings gives it the real state after loading.
    engine::Button& button =
        panel::LabelledButton(row, name, AtRowEnd(SWITCH_SIZE, 0.0f), OFF, 48.0f, panel::QUIET);
    // The listener owns the flip function, so it lasts beyond this call and runs at each press.
    button.onClick.AddListener([this, flip = std::move(flip)] { Change(flip); });
    return button;
}

void SettingsScreen::Change(const std::function<void(GameSettings&)>& change) {
    // Kept so that the window is asked to switch only when this option really changed; a volume
    // step must not touch it.
    const bool wasFullScreen = settings_.fullScreen;
    change(settings_);
    ApplySoundAndDice();
    if (settings_.fullScreen != wasFullScreen) {
        GetEngine().GetBackend().SetFullScreen(settings_.fullScreen);
    }
    engine::SettingsStore& store = GetEngine().GetSettings();
    settings_.Store(store);
    store.Save(); // a store that cannot be written says so in the log; the options hold for this run
    // Comes after the edit, since the card is drawn from settings_ and not from the button that
    // was pressed.
    ShowSettings();
}

void SettingsScreen::ApplySoundAndDice() {
    GetEngine().GetAudio().SetMasterVolume(settings_.MasterVolume());
    if (roller_) {
        // Computed from the scene's turn, not from the roller's current fields, which hold the
        // result of the last call.
        const DiceTurn turn = settings_.TurnFrom(sceneTurn_);
        roller_->rotationDuration = turn.seconds;
        roller_->minRotationCycles = turn.minCycles;
        roller_->maxRotationCycles = turn.maxCycles;
    }
}

void SettingsScreen::ShowSettings() {
    ShowSwitch(switches_.sound, settings_.soundOn);
    if (switches_.volume) {
        switches_.volume->SetText(std::to_string(settings_.volume) + "%");
    }
    ShowSwitch(switches_.fastDice, settings_.fastDice);
    ShowSwitch(switches_.reduceMotion, settings_.reduceMotion);
    ShowSwitch(switches_.fullScreen, settings_.fullScreen);
}

bool SettingsScreen::IsShown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

void SettingsScreen::Open() {
    // A close left pending by Esc would otherwise shut the newly opened card on its next update.
    closing_ = false;
    if (panel_) {
        panel_->SetActive(true);
    }
}

void SettingsScreen::Close() {
    closing_ = false;
    if (panel_) {
        panel_->SetActive(false);
    }
}

void SettingsScreen::Update() {
    const engine::Input& input = GetEngine().GetInput();
    // Handled before the test for a shown card, so the key also works while the card is hidden;
    // the switch is then already right when it opens.
    if (input.GetKeyDown(engine::Key::F11)) {
        Change([](GameSettings& s) { s.fullScreen = !s.fullScreen; });
    }
    if (!IsShown()) {
        return;
    }
    // Tested before Esc, so the press that sets the flag and the closing fall in different frames.
    if (closing_) {
        Close();
    } else if (input.GetKeyDown(engine::Key::Escape)) {
        closing_ = true; // the exit button's tap that the key also makes lands on this card, not the board
    }
}

} // namespace SixDiceGame
