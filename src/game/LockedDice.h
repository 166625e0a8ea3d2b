// Which dice are locked now, read from their look as the roller reads it: a locked die wears the
// selection material. For the decisions the game keeps and for the auto-player's keeps.
#pragma once

#include "engine/core/Scene.h"
#include "solver/Advisor.h"

namespace SixDiceGame {

DiceKeep LockedDice(const engine::Scene& scene);

} // namespace SixDiceGame
