// The two frame phases that the UI module fills in, seen from the engine as abstract components:
// the pointer dispatch of the input phase and the layout phase.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Backend;
class Input;

// Turns this frame's pointer input into UI presses (the UI's event system).
class PointerDispatcher : public Component {
public:
    virtual void DispatchPointers(const Input& input) = 0;
};

// Lays out one tree of UI elements for the current screen (a canvas).
class LayoutRoot : public Component {
public:
    virtual void Layout(Vec2 screenSize, const Backend& backend) = 0;
};

} // namespace engine
