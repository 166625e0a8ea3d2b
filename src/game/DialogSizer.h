// Sizes a dialog card to its message: the message laid out at one body size, plus the room the card
// keeps around its label, between a smallest and a largest card (and never past the canvas).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace SixDiceGame {

class DialogSizer final : public engine::Component {
public:
    // Reference units of the canvas.
    engine::Vec2 minSize{800.0f, 460.0f};
    engine::Vec2 maxSize{980.0f, 1500.0f};
    // The message's font size; a message too long for the largest card is set smaller.
    float bodyFontSize = 40.0f;

    // Sizes the card (this object's rectangle) for the text its child "Text" holds now.
    void Fit();
};

} // namespace SixDiceGame
