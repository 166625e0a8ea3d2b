// The ad manager's scene file format: the game's scene names it in an object's "components" list.
#pragma once

#include "engine/scene/ComponentFormat.h"

namespace SixDiceGame::Ads {

// Registers "PangleAdManager", a component the file names by its type alone.
void AddAdComponentFormat(engine::ComponentFormats& formats);

} // namespace SixDiceGame::Ads
