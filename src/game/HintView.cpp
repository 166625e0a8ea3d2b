// Binding the hint's scene elements, the progress shown on its button, and the dice outlines.
#include "game/HintView.h"

#include "engine/core/Engine.h"
#include "game/KeyboardFocus.h"
#include "game/SixDiceGameManagerScreen.h"
#include "game/detail/PanelParts.h"

#include <algorithm>
#include <cmath>

namespace SixDiceGame {
namespace {

constexpr engine::Color OUTLINE_COLOR{0.35f, 1.0f, 0.45f, 1.0f};
constexpr float OUTLINE_THICKNESS = 8.0f; // reference units
constexpr float OUTLINE_MARGIN = 2.0f;
// The outlines go beneath the first of these, so that every dialog covers them.
constexpr std::array<const char*, 3> DIALOGS = {"ShowTip", "GameOver", "MainPanel"};

// Passes a missing object on as nullptr, so lookups can be chained without a check at each step.
template <class T> T* ComponentOf(engine::SceneObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

// Only the button is required. The label, bar and card may be missing from the scene, and binding
// still succeeds without them.
bool HintView::Bind(engine::SceneObject& canvas) {
    engine::SceneObject* button = canvas.FindChild(BUTTON);
    button_ = ComponentOf<engine::Button>(button);
    if (!button_) {
        return false;
    }
    progress_ = button->FindChild("Progress");
    progressLabel_ = ComponentOf<engine::Text>(progress_.Get());
    bar_ = button->FindChild("Bar");
    card_ = canvas.FindChild(CARD);
    cardText_ = ComponentOf<engine::Text>(card_ ? card_->FindChild("Text") : nullptr);
    // Button and card both start hidden; Refresh shows the button once there is advice, and Open
    // shows the card.
    button->SetActive(false);
    Close();
    return true;
}

void HintView::Refresh(engine::Engine& engine, bool available, std::optional<double> solveProgress) {
    if (!button_) {
        return;
    }
    engine::SceneObject& button = button_->Owner();
    if (button.ActiveSelf() != available) {
        button.SetActive(available);
    }
    // Progress is compared as a whole percent, so the label and bar are rewritten only when the
    // visible number changes: 0.426 and 0.429 both give 42.
    const std::optional<int> percent =
        solveProgress
            ? std::optional(static_cast<int>(std::floor(std::clamp(*solveProgress, 0.0, 1.0) * 100.0)))
            : std::nullopt;
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        SetShown(progress_, percent.has_value());
        SetShown(bar_, percent.has_value());
        SetText(progressLabel_, percent ? std::to_string(*percent) + "%" : "");
        // The bar's length is its right anchor, so 42 percent sets it to 0.42. With no percent the
        // bar was hidden above and its anchor stays as it was.
        if (auto* rect = bar_ ? bar_->GetComponent<engine::RectTransform>() : nullptr; rect && percent) {
            rect->anchorMax.x = static_cast<float>(*percent) / 100.0f;
        }
    }
    engine::SceneObject* canvas = engine.GetScene().Find("Canvas");
    if (!canvas) {
        return;
    }
    for (std::size_t die = 0; die < outlines_.size(); ++die) {
        if (IsOutlined(die)) {
            // Outlines count dice from 0 and focus targets from 1, so index 0 asks for die 1. The
            // empty button reference marks the target as a die.
            const std::optional<engine::Rect> rect =
                KeyboardFocus::ScreenRectOf(engine, {{}, static_cast<int>(die) + 1, true});
            panel::PlaceOver(Outline(*canvas, die), *canvas, rect, OUTLINE_MARGIN);
        } else {
            SetShown(outlines_[die], false);
        }
    }
}

// Only records which dice to frame. The outlines themselves are made, placed and shown by the next
// Refresh, which knows where the dice are on screen.
void HintView::Open(const std::string& text, const DiceKeep& outlined) {
    SetShown(card_, true);
    SetText(cardText_, text);
    outlined_ = outlined;
}

// Hides the outlines at once instead of leaving them to the next Refresh, and clears the marks so
// that a later Open starts from its own set.
void HintView::Close() {
    SetShown(card_, false);
    outlined_ = {};
    for (const auto& outline : outlines_) {
        SetShown(outline, false);
    }
}

std::string HintView::Text() const {
    return cardText_ ? cardText_->GetText() : std::string();
}

// Makes the outline the first time its die is framed and reuses it afterwards, so a game that
// never asks for a hint creates none.
engine::SceneObject& HintView::Outline(engine::SceneObject& canvas, std::size_t index) {
    if (outlines_[index]) {
        return *outlines_[index];
    }
    engine::SceneObject& outline = panel::OutlineFrame(canvas, KEEP_OUTLINE + std::to_string(index + 1),
                                                       OUTLINE_COLOR, OUTLINE_THICKNESS);
    for (const char* name : DIALOGS) {
        if (engine::SceneObject* dialog = canvas.FindChild(name)) {
            // Taking over the dialog's sibling index puts the outline just before it, so the
            // dialog is drawn later and covers it.
            outline.SetSiblingIndex(dialog->SiblingIndex());
            break;
        }
    }
    outlines_[index] = &outline;
    return outline;
}

} // namespace SixDiceGame
