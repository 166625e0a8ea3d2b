// Laying the message out at the body size and growing the card around it.
#include "game/DialogSizer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace SixDiceGame {
namespace {

constexpr float SMALLEST_BODY_SIZE = 16.0f;
constexpr float CANVAS_MARGIN = 40.0f; // kept free on every side of the largest card
// The window measures at its own pixel size, a little wider or narrower than the reference measure:
// the label gets this much of an em more than its widest line, so that it breaks where it was measured.
constexpr float WIDTH_ALLOWANCE = 0.5f;

engine::Vec2 Clamped(engine::Vec2 size, engine::Vec2 smallest, engine::Vec2 largest) {
    return {std::clamp(size.x, smallest.x, std::max(smallest.x, largest.x)),
            std::clamp(size.y, smallest.y, std::max(smallest.y, largest.y))};
}

} // namespace

void DialogSizer::Fit() {
    engine::SceneObject* message = Owner().FindChild("Text");
    auto* label = message ? message->GetComponent<engine::Text>() : nullptr;
    auto* box = message ? message->GetComponent<engine::RectTransform>() : nullptr;
    auto* card = Owner().GetComponent<engine::RectTransform>();
    if (!label || !box || !card) {
        return;
    }
    engine::Vec2 largest = maxSize;
    for (const engine::SceneObject* above = Owner().Parent(); above; above = above->Parent()) {
        if (const auto* canvas = above->GetComponent<engine::Canvas>()) {
            largest.x = std::min(largest.x, canvas->referenceResolution.x - 2.0f * CANVAS_MARGIN);
            largest.y = std::min(largest.y, canvas->referenceResolution.y - 2.0f * CANVAS_MARGIN);
            break;
        }
    }
    // The label's edges are offsets within the card (stretched anchors): what it keeps around the text.
    const engine::Vec2 margins = box->OffsetMin() - box->OffsetMax();
    const engine::Vec2 room = largest - margins;
    const engine::Backend& backend = GetEngine().GetBackend();
    float size = bodyFontSize;
    engine::Vec2 text = label->LaidOutSize(room.x, size, backend);
    while (text.y > room.y && size > SMALLEST_BODY_SIZE) {
        size -= 1.0f;
        text = label->LaidOutSize(room.x, size, backend);
    }
    label->fontSize = size;
    const engine::Vec2 needed{text.x + margins.x + WIDTH_ALLOWANCE * size, text.y + margins.y};
    card->sizeDelta = Clamped(needed, minSize, largest);
}

} // namespace SixDiceGame
