// The tip panel, and the frames that mark the categories in which the hand on the table scores.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/DialogSizer.h"

#include <cmath>

namespace SixDiceGame {
namespace {

// One shared panel serves both plain messages and yes/no questions, and cloned frames mark
// category buttons until they are cleared. OpenTipPanel rewrites the text, colour, button handlers
// and layout on each opening, so nothing of the previous message carries over. SpawnScoreEffect
// adds the frames and starts a pulse on one of them; the clones and routine handles are kept in
// activeEffects and activeEffectRoutines, which ClearAllEffects empties together.
constexpr engine::Color TIP_COLOR{0.22f, 0.53f, 0.95f, 1.0f};
constexpr float FRAME_MARGIN = 8.0f;
constexpr float PULSE_MARGIN = 2.0f;
constexpr float PULSE_SPEED = 5.0f;      // radians per second
constexpr float PULSE_AMPLITUDE = 0.05f; // of the scale

} // namespace

// Prefers the label at Image/Text and falls back to a text component found among the panel's
// children; nullptr means no panel or no label.
engine::Text* SixDiceGameManager::FindTipLabel() const {
    engine::SceneObject* panel = screen.tipPanel.Get();
    if (!panel) {
        return nullptr;
    }
    if (engine::SceneObject* text = panel->FindChild("Image/Text")) {
        if (auto* label = text->GetComponent<engine::Text>()) {
            return label;
        }
    }
    return panel->GetComponentInChildren<engine::Text>(true);
}

// Returns false only when no panel can be bound, and then nothing is shown and onConfirm is not
// kept, so the caller must choose its own fallback: StartAfterAsking starts at once,
// ShowTipMessage writes to the log. With asks false the cancel button is hidden; an empty
// onConfirm makes confirm just close the panel.
bool SixDiceGameManager::OpenTipPanel(const std::string& text, engine::Color color, bool asks,
                                      std::function<void()> onConfirm) {
    if (!screen.tipPanel) {
        InitTipPanel(); // bound late: the scene had none at its start
        if (!screen.tipPanel) {
            return false;
        }
    }
    engine::Ref<engine::SceneObject> panel = screen.tipPanel;
    panel->SetActive(true);
    if (engine::SceneObject* canvas = panel->Parent()) {
        panel->SetSiblingIndex(canvas->ChildCount() - 1); // over every panel, the title's question included
    }
    if (engine::Text* label = FindTipLabel()) {
        label->SetText(text);
        label->color = color;
    }
    if (auto* sizer = panel->GetComponentInChildren<DialogSizer>(true)) {
        sizer->Fit(); // the card follows its message
    }
    if (engine::Button* yes = screen.tipYesBtn.Get()) {
        // Listeners add up, so the old ones go first; otherwise confirming this message would also
        // run the action of an earlier question.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener([panel, onConfirm] {
            if (onConfirm) {
                onConfirm();
            }
            SetShown(panel, false);
        });
        // Beside the cancel button where the scene put it for a question, alone on its anchor otherwise.
        if (auto* rect = yes->Owner().GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.x = asks ? screen.defaultYesBtnX : 0.0f;
        }
    }
    if (engine::Button* no = screen.tipNoBtn.Get()) {
        no->Owner().SetActive(asks);
        if (asks) {
            no->onClick.RemoveAllListeners();
            no->onClick.AddListener([panel] { SetShown(panel, false); });
        }
    }
    return true;
}

// `type` is not read: see TipType.
void SixDiceGameManager::ShowTipMessage(const std::string& msg, TipType /*type*/) {
    if (!OpenTipPanel(msg, TIP_COLOR, false, nullptr)) {
        GetEngine().GetLog().Warning(msg);
    }
}

void SixDiceGameManager::ShowIntroduce(ScoreCategory cat) {
    ShowTipMessage(GetCategoryIntroduction(cat), TipType::Info);
}

// Copies a template under the button and stretches it over the whole of it: anchors from 0 to 1
// follow the button's size, and the offsets push each edge out by margin, so a margin of 8 makes
// the frame 16 units wider and higher than the button. The template is dereferenced unchecked, so
// callers test it first.
engine::Ref<engine::SceneObject>
SixDiceGameManager::CloneEffect(const engine::Ref<engine::SceneObject>& effectTemplate, engine::Button& btn,
                                const char* name, std::size_t index, float margin) {
    engine::SceneObject& clone = GetEngine().GetScene().Clone(*effectTemplate, &btn.Owner());
    clone.SetName(name);
    clone.SetActive(true);
    clone.SetSiblingIndex(index);
    activeEffects.emplace_back(&clone);
    if (auto* rect = clone.GetComponent<engine::RectTransform>()) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->SetOffsetMin({-margin, -margin});
        rect->SetOffsetMax({margin, margin});
    }
    return &clone;
}

void SixDiceGameManager::SpawnScoreEffect(engine::Button* btn) {
    if (!btn) {
        return;
    }
    if (screen.selectionBGTemplate) {
        CloneEffect(screen.selectionBGTemplate, *btn, "SelectionBG_Effect", 0, FRAME_MARGIN);
    }
    if (screen.selectionScaleTemplate) {
        engine::Ref<engine::SceneObject> pulse =
            CloneEffect(screen.selectionScaleTemplate, *btn, "SelectionScale_Effect", 1, PULSE_MARGIN);
        activeEffectRoutines.push_back(StartRoutine(AnimateScale(pulse)));
    }
}

// Swings the scale between 0.95 and 1.05, one full cycle in about 1.26 seconds (2π / 5) at any
// frame rate, because t grows with the frame time. The reference is tested anew each frame, so the
// loop ends once its target is gone.
engine::Routine SixDiceGameManager::AnimateScale(engine::Ref<engine::SceneObject> target) {
    float t = 0.0f;
    while (target) {
        t += GetEngine().Time().deltaTime * PULSE_SPEED;
        const float scale = 1.0f + PULSE_AMPLITUDE * std::sin(t);
        target->SetLocalScale({scale, scale, scale});
        co_await engine::NextFrame{};
    }
}

// Stops the pulses before destroying the frames they scale. Handles and references are tested
// first, as a routine may have ended or a frame may have gone with its button; calling this with
// nothing active does nothing.
void SixDiceGameManager::ClearAllEffects() {
    for (engine::RoutineHandle routine : activeEffectRoutines) {
        if (routine) {
            StopRoutine(routine);
        }
    }
    activeEffectRoutines.clear();
    for (const engine::Ref<engine::SceneObject>& effect : activeEffects) {
        if (effect) {
            effect->Destroy();
        }
    }
    activeEffects.clear();
}

} // namespace SixDiceGame
