// The scene file formats of the engine's own components: the UI's (canvas, eventSystem, rect, grid,
// image, text, button) and the 3D world's (camera, meshRenderer, boxCollider), each under its key.
#pragma once

#include "engine/scene/ComponentFormat.h"

namespace engine {

void AddUiComponentFormats(ComponentFormats& formats);
void AddWorldComponentFormats(ComponentFormats& formats);

// Every engine format, the UI's first: the order in which the reader creates them on an object.
inline ComponentFormats EngineComponentFormats() {
    ComponentFormats formats;
    AddUiComponentFormats(formats);
    AddWorldComponentFormats(formats);
    return formats;
}

} // namespace engine
