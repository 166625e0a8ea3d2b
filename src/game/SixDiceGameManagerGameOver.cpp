// What the game-over panel adds to the end of a game: the mark of a new best, and the next game in one
// tap.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"

namespace SixDiceGame {

void SixDiceGameManager::StartNextGame() {
    OnGameOverYes();
    OnMainPanelYes();
}

void SixDiceGameManager::ShowNewRecordCue(bool shown) {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    if (engine::SceneObject* badge = canvas ? canvas->FindChild(NEW_RECORD_BADGE) : nullptr) {
        badge->SetActive(shown);
    }
}

} // namespace SixDiceGame
