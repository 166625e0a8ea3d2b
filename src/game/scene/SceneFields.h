// The game's names for the engine's checked reading of scene fields and for its error, as the command
// line uses them.
#pragma once

#include "engine/scene/SceneFields.h"

namespace SixDiceGame {

using engine::SceneFields;
using engine::SceneFileError;

} // namespace SixDiceGame
