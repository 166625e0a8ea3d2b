// The settings screen (设置), opened from the title: sound on or off, its volume, faster dice, reduced
// motion and full screen. Every change is applied at once and saved in the settings store; the stored
// options are applied at scene start. F11 switches full screen anywhere, Esc closes the screen. Its
// objects are made once, at scene start, and only shown or hidden after that.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameSettings.h"

#include <functional>

namespace SixDiceGame {

class SimpleDiceController;

class SettingsScreen final : public engine::Component {
public:
    // Under the canvas: the title panel's button, and the object that holds the dice roller.
    static constexpr const char* TITLE_BUTTON = "MainPanel/Settings";
    static constexpr const char* DICE_ROLLER = "GameManager";
    // The screen itself, under the canvas after every panel the scene file holds, so that it covers
    // them; a panel of its own, so that what looks for the topmost panel shown finds it.
    static constexpr const char* PANEL = "SettingsPanel";

    void Awake() override;
    // Applies the stored options, once the dice roller has its scene's turn.
    void Start() override;
    void Update() override;

    void Open();
    void Close();
    bool IsShown() const;
    const GameSettings& Settings() const { return settings_; }

private:
    // The switches of the screen, in the order they are shown.
    struct Switches {
        engine::Ref<engine::Button> sound;
        engine::Ref<engine::Text> volume;
        engine::Ref<engine::Button> fastDice;
        engine::Ref<engine::Button> reduceMotion;
        engine::Ref<engine::Button> fullScreen;
    };

    void Build(engine::SceneObject& canvas);
    engine::SceneObject& Row(engine::SceneObject& card, int index, const char* label);
    engine::Button& Switch(engine::SceneObject& row, const char* name,
                           std::function<void(GameSettings&)> flip);
    void Change(const std::function<void(GameSettings&)>& change);
    void ApplySoundAndDice();
    void ShowSettings();

    GameSettings settings_;
    engine::Ref<SimpleDiceController> roller_;
    DiceTurn sceneTurn_;
    engine::Ref<engine::SceneObject> panel_;
    Switches switches_;
    bool closing_ = false; // Esc went down: closes next frame, once the tap that key makes has landed here
};

} // namespace SixDiceGame
