// Hands the scene's game managers the ad manager as their rewarded video. It is reached through its
// Instance each time a booster needs it, so a scene without one gets one at that moment.
#pragma once

#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "game/SixDiceGameManager.h"

namespace SixDiceApp {

// After the scene is built (the managers have woken), before its first frame.
inline void HandTheAdManagerToTheGame(engine::Engine& engine) {
    for (SixDiceGame::SixDiceGameManager* game :
         engine.GetScene().FindAll<SixDiceGame::SixDiceGameManager>(true)) {
        game->rewardedVideo = [&engine]() -> SixDiceGame::RewardedVideo& {
            return SixDiceGame::Ads::PangleAdManager::Instance(engine);
        };
    }
}

} // namespace SixDiceApp
