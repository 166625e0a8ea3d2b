// Building the code-made screens' elements: rectangles, pictures, labels and buttons.
#include "game/detail/PanelParts.h"

#include "engine/core/Engine.h"
#include "engine/services/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace SixDiceGame::panel {
namespace {

// Everything here is built on Element, which creates a child object and gives it a RectTransform
// from a Placement; the other builders add images, text or a button to such elements. OutlineFrame
// and PlaceOver work as a pair: the first builds a frame with no size, the second fits it to a
// screen rectangle and can be called again as the target moves. Child names are part of the
// contract, as ButtonLabel finds its text by name.
constexpr engine::Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};
constexpr engine::Color CARD{1.0f, 1.0f, 1.0f, 1.0f}; // the card picture as drawn
constexpr const char* CARD_PICTURE = "UI/Game/tip_panel";
constexpr float CARD_SLICE = 72.0f;
constexpr const char* BUTTON_PICTURE = "UI/Game/button";
constexpr float BUTTON_SLICE = 52.0f;
constexpr float BUTTON_LABEL_INSET = 12.0f;

engine::Image& Picture(engine::SceneObject& element, engine::Color color, const char* picture, float slice) {
    auto& image = element.AddComponent<engine::Image>();
    image.color = color;
    image.picture = element.GetEngine().GetResources().LoadPicture(picture);
    image.border = {slice, slice, slice, slice};
    return image;
}

} // namespace

// Inset(10, 20, 30, 40) gives position (-10, -10) and size (-40, -60). In a 200 by 200 parent that
// is a 160 by 140 area centred at (90, 90), so its edges lie 10, 20, 30 and 40 units inside.
Placement Inset(float left, float bottom, float right, float top) {
    // Stretched over the parent: the offsets of the corners are the pivot's offset and the size.
    return {{0.0f, 0.0f},
            {1.0f, 1.0f},
            {0.5f, 0.5f},
            {(left - right) / 2.0f, (bottom - top) / 2.0f},
            {-(left + right), -(bottom + top)}};
}

// The size is added to the span of the anchors: it is the full size where they coincide, and a
// difference from the parent's size where they stretch.
engine::SceneObject& Element(engine::SceneObject& parent, std::string name, const Placement& placement) {
    engine::SceneObject& element = parent.GetEngine().GetScene().CreateObject(std::move(name), &parent);
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    rect.sizeDelta = placement.size;
    return element;
}

engine::Text& Label(engine::SceneObject& element, std::string text, float size, engine::Color color,
                    engine::HorizontalAlignment align) {
    auto& label = element.AddComponent<engine::Text>();
    label.fontSize = size;
    label.color = color;
    label.horizontalAlignment = align;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    // Labels let taps through, so one lying on a button does not keep the press from it.
    label.raycastTarget = false;
    label.SetText(std::move(text));
    return label;
}

// `shade` must already have its own placement, as only its image is added here. The card is its
// child, so hiding the shade hides both.
engine::SceneObject& ShadeWithCard(engine::SceneObject& shade, const Placement& cardPlacement) {
    shade.AddComponent<engine::Image>().color = SHADE;
    engine::SceneObject& card = Element(shade, "Card", cardPlacement);
    Picture(card, CARD, CARD_PICTURE, CARD_SLICE);
    return card;
}

engine::Button& LabelledButton(engine::SceneObject& parent, std::string name, const Placement& placement,
                               std::string label, float labelSize, engine::Color color) {
    engine::SceneObject& element = Element(parent, std::move(name), placement);
    Picture(element, color, BUTTON_PICTURE, BUTTON_SLICE);
    auto& button = element.AddComponent<engine::Button>();
    engine::SceneObject& text =
        Element(element, "Text",
                Inset(BUTTON_LABEL_INSET, BUTTON_LABEL_INSET, BUTTON_LABEL_INSET, BUTTON_LABEL_INSET));
    Label(text, std::move(label), labelSize, engine::WHITE, engine::HorizontalAlignment::Center);
    return button;
}

// Gives nullptr for a button with no "Text" child or with no Text component on it, so callers have
// to check.
engine::Text* ButtonLabel(const engine::Button& button) {
    engine::SceneObject* text = button.Owner().FindChild("Text");
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

engine::SceneObject& OutlineFrame(engine::SceneObject& parent, std::string name, engine::Color color,
                                  float thickness) {
    // Anchors and pivot at the lower left are what PlaceOver counts on when it writes a corner
    // position and a size.
    engine::SceneObject& frame =
        Element(parent, std::move(name), {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {}});
    struct Edge {
        const char* name;
        engine::Vec2 anchorMin;
        engine::Vec2 anchorMax;
    };
    static constexpr Edge EDGES[] = {{"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}},
                                     {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}},
                                     {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}},
                                     {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}}};
    for (const Edge& edge : EDGES) {
        // A bar spans its edge, pivoted on it, and is `thickness` across, inside the frame.
        const bool vertical = edge.anchorMin.x == edge.anchorMax.x;
        // Zero along the edge means the bar stretches with the frame. Using anchorMin as the pivot
        // as well keeps it inside: with thickness 6 the right bar, pivoted at x = 1, covers the
        // last 6 units of the width.
        const engine::Vec2 across = vertical ? engine::Vec2{thickness, 0.0f} : engine::Vec2{0.0f, thickness};
        engine::SceneObject& bar =
            Element(frame, edge.name, {edge.anchorMin, edge.anchorMax, edge.anchorMin, {}, across});
        auto& image = bar.AddComponent<engine::Image>();
        image.color = color;
        image.raycastTarget = false;
    }
    return frame;
}

bool PlaceOver(engine::SceneObject& frame, const engine::SceneObject& canvas,
               const std::optional<engine::Rect>& target, float margin) {
    // A canvas without a RectTransform gets a zero scale and so counts as not laid out. This also
    // means canvasRect cannot be null after the early return below.
    const auto* canvasRect = canvas.GetComponent<engine::RectTransform>();
    const engine::Vec2 scale = canvasRect ? canvasRect->ScreenScale() : engine::Vec2{};
    const bool shown = target && scale.x > 0.0f && scale.y > 0.0f;
    if (frame.ActiveSelf() != shown) {
        frame.SetActive(shown);
    }
    if (!shown) {
        return false;
    }
    const engine::Vec2 corner = canvasRect->ScreenRect().min;
    const engine::Vec2 around{margin, margin};
    // Pixels become canvas units, measured from the canvas corner. At scale 2 with that corner at
    // (0, 0), a target from (100, 60) to (300, 160) has position (50, 30) and size (100, 50); a
    // margin of 8 makes them (42, 22) and (116, 66).
    const engine::Vec2 position{(target->min.x - corner.x) / scale.x, (target->min.y - corner.y) / scale.y};
    const engine::Vec2 size{target->Size().x / scale.x, target->Size().y / scale.y};
    auto* rect = frame.GetComponent<engine::RectTransform>();
    const engine::Vec2 wantPosition = position - around;
    const engine::Vec2 wantSize = size + around * 2.0f;
    if (rect->anchoredPosition != wantPosition || rect->sizeDelta != wantSize) {
        rect->anchoredPosition = wantPosition;
        rect->sizeDelta = wantSize;
    }
    return true;
}

} // namespace SixDiceGame::panel
