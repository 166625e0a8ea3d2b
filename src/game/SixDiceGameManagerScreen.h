// The scene elements the game manager drives, bound by name once at scene start. An element the scene
// lacks stays empty, and the helpers here pass over it, so the game code never tests for one.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/ScoreCategory.h"

#include <map>
#include <string>
#include <vector>

namespace SixDiceGame {

struct BoundScreen {
    engine::Ref<engine::SceneObject> tipPanel;
    engine::Ref<engine::Button> tipYesBtn;
    engine::Ref<engine::Button> tipNoBtn;
    float defaultYesBtnX = 0.0f;
    engine::Ref<engine::SceneObject> selectionBGTemplate;
    engine::Ref<engine::SceneObject> selectionScaleTemplate;
    engine::Ref<engine::SceneObject> gameOverPanel;
    engine::Ref<engine::Text> gameOverText;
    engine::Ref<engine::Button> gameOverYesBtn;
    engine::Ref<engine::Button> gameOverScoreThreeBtn;
    engine::Ref<engine::SceneObject> mainPanel;
    engine::Ref<engine::Button> mainYesBtn;
    engine::Ref<engine::Button> continueBtn; // shown only while there is a game to continue
    engine::Ref<engine::Button> addCountBtn;
    engine::Ref<engine::Button> scoreDoubleBtn;
    // The scoreboard: a category takes part in the game only with a button here.
    std::map<ScoreCategory, engine::Ref<engine::Button>> categoryButtons;
    std::map<engine::Ref<engine::Button>, engine::Color> originalButtonColors;
    std::map<ScoreCategory, engine::Ref<engine::Text>> previewTexts;

    // The categories with a button, in ascending order.
    std::vector<ScoreCategory> BoundCategories() const {
        std::vector<ScoreCategory> bound;
        for (const auto& [cat, button] : categoryButtons) {
            bound.push_back(cat);
        }
        return bound;
    }

    // The category's button, or nullptr when the scoreboard has none for it.
    engine::Button* CategoryButton(ScoreCategory cat) const {
        const auto bound = categoryButtons.find(cat);
        return bound == categoryButtons.end() ? nullptr : bound->second.Get();
    }

    // Writes the category's preview label, when it has one.
    void SetPreview(ScoreCategory cat, const std::string& text) const {
        if (const auto preview = previewTexts.find(cat); preview != previewTexts.end() && preview->second) {
            preview->second->SetText(text);
        }
    }
};

inline void SetShown(const engine::Ref<engine::SceneObject>& element, bool shown) {
    if (element) {
        element->SetActive(shown);
    }
}

inline void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->Owner().SetActive(shown);
    }
}

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

} // namespace SixDiceGame
