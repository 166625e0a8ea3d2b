// The game's name for the engine's scene file reader, whose ReadFile the command line calls.
#pragma once

#include "engine/scene/SceneFileReader.h"
#include "game/scene/SceneFields.h"

namespace SixDiceGame {

using engine::SceneFileReader;

} // namespace SixDiceGame
