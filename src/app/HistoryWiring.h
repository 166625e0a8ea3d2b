// The game's history for a window: history.sqlite3 in the data folder, handed to the scene's game
// managers with the dice's seed. Its warnings (a bad file kept aside, a disk that stops storing) reach
// the engine's log on the main thread and standard error at once. The game also reads a stored game's
// decisions from it, for the review of a game taken up again or picked from the high-score table.
#pragma once

#include "app/GameDecisions.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/Log.h"
#include "game/SixDiceGameManager.h"
#include "history/SqliteGameJournal.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace SixDiceApp {

class GameHistory {
public:
    // Made after the engine and gone before it: every warning, even the last one of the closing
    // flush, finds the engine's queue alive.
    GameHistory(engine::Engine& engine, const std::filesystem::path& dataFolder)
        : journal_({.dataFolder = dataFolder, .warn = [&engine](const std::string& warning) {
                        std::cerr << "sixdice: " << warning << '\n';
                        engine::MainThreadQueue::Instance(engine).Enqueue(
                            [&engine, warning] { engine.GetLog().Warning(warning); });
                    }}) {}

    // After the scene is built, before its first frame: the title then offers a game left in progress.
    void HandToTheGame(engine::Engine& engine, std::optional<std::uint32_t> seed) {
        for (SixDiceGame::SixDiceGameManager* game :
             engine.GetScene().FindAll<SixDiceGame::SixDiceGameManager>(true)) {
            game->UseJournal(journal_, seed);
            game->UseStoredDecisions([this](std::int64_t id) { return DecisionsOf(journal_.Actions(id)); });
        }
    }

private:
    SixDiceHistory::SqliteGameJournal journal_;
};

} // namespace SixDiceApp
