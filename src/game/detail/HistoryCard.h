// What the two history screens (the high-score table and the statistics) share: a full-screen card with
// a title and a close button, the buttons elsewhere that open it, and the journal they read.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "game/GameJournal.h"

#include <functional>
#include <initializer_list>

namespace SixDiceGame::panel {

struct HistoryCard {
    engine::Ref<engine::SceneObject> panel; // the shade: shown and hidden as the screen
    engine::Ref<engine::SceneObject> card;
};

// Builds the card under `canvas` (after every panel already there, so that it covers them), hidden;
// its "Close" button hides it.
HistoryCard BuildHistoryCard(engine::SceneObject& canvas, const char* panelName, const char* title,
                             engine::Vec2 cardSize);
// Each of the buttons at these paths under `canvas` that the scene holds runs `open`.
void OpenFrom(engine::SceneObject& canvas, std::initializer_list<const char*> buttons,
              std::function<void()> open);
// The journal of the scene's game, or nullptr when the scene has no game manager.
const GameJournal* JournalOfTheGame(engine::SceneObject& anywhere);

} // namespace SixDiceGame::panel
