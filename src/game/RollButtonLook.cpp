// The Roll button's pips and its dimming, redrawn when the turn's rolls left change.
#include "game/RollButtonLook.h"

#include "engine/core/SceneObject.h"
#include "game/SimpleDiceController.h"

#include <algorithm>

namespace SixDiceGame {
namespace {

// Null both when the child is missing and when it has no text; Show then skips that part.
engine::Text* LabelAt(const engine::SceneObject& button, std::string_view name) {
    engine::SceneObject* child = button.FindChild(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Alpha is kept, so the colour darkens without turning see-through.
engine::Color Dim(engine::Color color, float kept) {
    return {color.r * kept, color.g * kept, color.b * kept, color.a};
}

} // namespace

void RollButtonLook::Start() {
    if (engine::SceneObject* parent = Owner().Parent()) {
        roller = parent->GetComponent<SimpleDiceController>();
    }
    face = Owner().GetComponent<engine::Image>();
    caption = LabelAt(Owner(), CAPTION);
    pips = LabelAt(Owner(), PIPS);
    // The undimmed colours have to be read before the Update call below, which may dim the button
    // at once; read later, the dimmed colours would pass for the full ones.
    faceColor = face ? face->color : engine::Color{};
    captionColor = caption ? caption->color : engine::Color{};
    pipsColor = pips ? pips->color : engine::Color{};
    Update();
}

void RollButtonLook::Update() {
    if (!roller) {
        return;
    }
    // Keeps the count a valid index into PIP_TEXTS: 5 becomes 3, -1 becomes 0.
    const int rollsLeft = std::clamp(roller->GetRemainingRolls(), 0, static_cast<int>(PIP_TEXTS.size()) - 1);
    // `shown` starts empty and so differs from every count, which makes the first pass draw even
    // at 0.
    if (rollsLeft != shown) {
        Show(rollsLeft);
    }
}

// Colours are worked out from the saved ones, not the current ones, so repeated dimming never adds
// up and a new turn restores them exactly.
void RollButtonLook::Show(int rollsLeft) {
    shown = rollsLeft;
    const bool spent = rollsLeft == 0;
    if (pips) {
        pips->SetText(PIP_TEXTS[static_cast<std::size_t>(rollsLeft)]);
        pips->color = spent ? Dim(pipsColor, DIMMED_TEXT) : pipsColor;
    }
    if (face) {
        face->color = spent ? Dim(faceColor, DIMMED_FACE) : faceColor;
    }
    if (caption) {
        caption->color = spent ? Dim(captionColor, DIMMED_TEXT) : captionColor;
    }
}

} // namespace SixDiceGame
