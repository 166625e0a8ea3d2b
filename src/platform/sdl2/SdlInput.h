// SDL events as the engine's input events: the left mouse button, the wheel, fingers and the game's keys.
// Mouse events that SDL makes up from touches, and touches it makes up from the mouse, are dropped so
// that one press never counts twice.
#pragma once

#include "engine/services/Input.h"
#include "platform/sdl2/ScreenMapping.h"

#include <optional>

union SDL_Event;

namespace engine::sdl2 {

std::optional<PointerEvent> TranslateEvent(const SDL_Event& event, const ScreenMapping& mapping);

} // namespace engine::sdl2
