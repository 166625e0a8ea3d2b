// The pieces the game's code-built screens are made of: a full-screen shade with a card on it, labels
// and buttons in the game's own look, placed by anchors like the scene file's elements.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace SixDiceGame::panel {

inline constexpr engine::Color INK{1.0f, 0.96f, 0.88f, 1.0f};      // body text on the dark card
inline constexpr engine::Color ACCENT{1.0f, 0.84f, 0.45f, 1.0f};   // headings on the dark card
inline constexpr engine::Color CONFIRM{0.78f, 0.16f, 0.16f, 1.0f}; // the card's main button
inline constexpr engine::Color QUIET{0.44f, 0.4f, 0.36f, 1.0f};    // a button that is off

// Where an element sits in its parent: anchors, pivot, the pivot's offset and the size beyond the
// anchors' span (reference units, y up).
struct Placement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size;
};

// The whole parent, less `left`, `bottom`, `right` and `top` at its edges.
Placement Inset(float left, float bottom, float right, float top);

// A new element under `parent`.
engine::SceneObject& Element(engine::SceneObject& parent, std::string name, const Placement& placement);
// A label filling `element`.
engine::Text& Label(engine::SceneObject& element, std::string text, float size, engine::Color color,
                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Left);
// Makes `shade` the shade over the whole screen that takes every tap, with a card on it; returns the card.
engine::SceneObject& ShadeWithCard(engine::SceneObject& shade, const Placement& card);
// A button of the game's look with a centred label on it.
engine::Button& LabelledButton(engine::SceneObject& parent, std::string name, const Placement& placement,
                               std::string label, float labelSize, engine::Color color);
// The label of a button made by LabelledButton.
engine::Text* ButtonLabel(const engine::Button& button);

// A frame of four bars `thickness` across, inside an element of its own under `parent` that is placed
// by PlaceOver. The bars take no taps: they go through to what is framed.
engine::SceneObject& OutlineFrame(engine::SceneObject& parent, std::string name, engine::Color color,
                                  float thickness);
// Puts `frame` (under the canvas `canvas`) over `target`, a rectangle on screen in pixels, `margin`
// canvas units beyond it on every side; writes only what moved. False, with the frame hidden, when
// there is nothing to frame or the canvas is not laid out.
bool PlaceOver(engine::SceneObject& frame, const engine::SceneObject& canvas,
               const std::optional<engine::Rect>& target, float margin);

} // namespace SixDiceGame::panel
