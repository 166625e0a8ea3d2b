// The board's layout in a landscape window: the score sheet on the left, the dice, Roll and the boosters
// on the right, full-screen panels in a portrait letterbox of their own; the scene's own placements back
// in a portrait window.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Rect.h"

#include <array>
#include <string_view>
#include <vector>

namespace SixDiceGame {

class LandscapeLayout final : public engine::Component {
public:
    // The canvas's reference area while the window is wide.
    static constexpr engine::Vec2 LANDSCAPE_REFERENCE{1920.0f, 1080.0f};
    // From this width-to-height ratio on, the landscape layout draws both text and dice larger than the
    // portrait board would; a squarer window keeps the portrait board.
    static constexpr float MIN_ASPECT = 1.2f;
    // Children of the canvas that make up the score sheet, and the exit button beside it.
    static constexpr std::array<std::string_view, 5> SHEET = {"ScoreBoard", "ExitGame", "ScoreboardPanel",
                                                              "SheetTotal", "HintCard"};
    // What goes beside the dice (paths under the canvas).
    static constexpr std::array<std::string_view, 5> DICE_SIDE = {"GameManager/Six", "AddCount",
                                                                  "ScoreDouble", "RulesButton", "Hint"};
    // Panels over the whole board.
    static constexpr std::array<std::string_view, 8> FULL_SCREEN = {
        "MainPanel",     "ShowTip",        "GameOver",        "RulesPanel",
        "SettingsPanel", "HighScorePanel", "StatisticsPanel", "ReviewPanel"};
    // Beside a panel's letterbox, a panel with a picture gets this; a plain one its own colour.
    static constexpr engine::Color PICTURE_PANEL_BARS{0.25f, 0.09f, 0.05f, 1.0f};
    static constexpr const char* BAR_NAMES[2] = {"LandscapeBarLeft", "LandscapeBarRight"};

    void Update() override;

private:
    // A moved element's own placement, put back in portrait.
    struct Saved {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 anchorMin;
        engine::Vec2 anchorMax;
        engine::Vec2 pivot;
        engine::Vec2 anchoredPosition;
        engine::Vec2 sizeDelta;
        engine::Vec3 scale;
    };

    void ToLandscape();
    void ToPortrait();
    // Moves the element at `path` from `from` (portrait canvas units) into `to` (landscape canvas units).
    void Move(std::string_view path, const engine::Rect& from, const engine::Rect& to);
    // Centres a full-screen panel in a portrait letterbox as tall as the canvas, with bars beside it.
    void Letterbox(engine::SceneObject& panel);
    engine::SceneObject* Element(std::string_view path) const;
    void Save(engine::SceneObject& object);
    // The box an element's rectangle takes on the portrait canvas (its parent's area being the canvas).
    engine::Rect PortraitBox(std::string_view path) const;

    bool landscape_ = false;
    engine::Vec2 portraitReference_;
    std::vector<Saved> saved_;
    std::vector<engine::Ref<engine::SceneObject>> bars_;
};

} // namespace SixDiceGame
