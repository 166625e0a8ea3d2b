// Base of the UI elements that draw something (images and labels): a colour, and whether the UI ray
// cast sees the element.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = WHITE;
    bool raycastTarget = true;
};

} // namespace engine
