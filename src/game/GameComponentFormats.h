// The scene file formats of the game's own components, each in the object's "components" list.
#pragma once

#include "engine/scene/ComponentFormat.h"

namespace SixDiceGame {

// Registers the manager, the dice roller, dice locking by click, the keyboard shortcuts and the dialog
// sizer.
void AddGameComponentFormats(engine::ComponentFormats& formats);

} // namespace SixDiceGame
