// Hands the scene's game managers the hint's advice: the solved table, loaded or solved in the background
// while the window is open, the one-turn estimate until then.
#pragma once

#include "app/SolverHintSource.h"
#include "engine/core/Engine.h"
#include "game/SixDiceGameManager.h"

#include <memory>

namespace SixDiceApp {

// After the scene is built, before its first frame; one source (one solve) for every manager.
inline void HandTheHintSourceToTheGame(engine::Engine& engine) {
    const auto source = std::make_shared<SolverHintSource>(SolverHintSource::Settings{});
    for (SixDiceGame::SixDiceGameManager* game :
         engine.GetScene().FindAll<SixDiceGame::SixDiceGameManager>(true)) {
        game->SetHintSource(source);
    }
}

} // namespace SixDiceApp
