// Writes the game in play into the history: one transaction per action, the game's row kept up to date
// with it. Used by one thread at a time; every failure throws SqliteError and leaves the file as it was
// before that action.
#pragma once

#include "game/GameJournal.h"
#include "history/HistoryRecords.h"
#include "history/SqliteDatabase.h"

#include <ctime>
#include <optional>

namespace SixDiceHistory {

class HistoryWriter {
public:
    explicit HistoryWriter(SqliteDatabase& db) : db_(db) {}

    // Goes on writing a game an earlier run left in progress, after its last stored action.
    void Adopt(std::int64_t gameId);
    // Records a new game; one still in play here is recorded as abandoned first.
    void StartGame(std::time_t at, const SixDiceGame::GameState& start, std::optional<std::uint32_t> seed);
    void Roll(const SixDiceGame::DiceLocks& lockedBefore, const SixDiceGame::Hand& faces,
              const SixDiceGame::GameState& after);
    void ChangeLocks(const SixDiceGame::DiceLocks& locks);
    void Enter(SixDiceGame::ScoreCategory category, std::int32_t score, bool doubled,
               const SixDiceGame::GameState& after);
    void GrantBooster(SixDiceGame::BoosterKind kind, const SixDiceGame::GameState& after);
    void EndGame(std::time_t at, SixDiceGame::GameEnding ending, const SixDiceGame::GameState& last);
    // Stops writing the game in play (after a failure): later actions of it are passed over.
    void DropGame() { game_.reset(); }
    // The id of the game in play, if one is.
    std::optional<std::int64_t> GameId() const { return game_ ? std::optional(game_->id) : std::nullopt; }

private:
    struct GameInPlay {
        std::int64_t id = 0;
        std::int64_t nextSequence = 0;
        SixDiceGame::DiceLocks locks{};
        SixDiceGame::GameState state;
    };

    // Inserts `action` as the next of the game in play and updates the game's row from its state.
    void Append(const RecordedAction& action);
    void InsertAction(const RecordedAction& action);
    void UpdateGameRow(const SixDiceGame::GameState& state);
    void Close(std::time_t at, RecordedEnding ending, const SixDiceGame::GameState& last);

    SqliteDatabase& db_;
    std::optional<GameInPlay> game_;
};

} // namespace SixDiceHistory
