// Reads the history back: the game left in progress, the best finished games, the statistics, and every
// game with its actions for review and export.
#pragma once

#include "game/GameJournal.h"
#include "history/HistoryRecords.h"
#include "history/SqliteDatabase.h"
#include "stats/GameStatistics.h"

#include <optional>
#include <vector>

namespace SixDiceHistory {

class HistoryReader {
public:
    explicit HistoryReader(SqliteDatabase& db) : db_(db) {}

    // The latest game still in progress, as its last stored action left it.
    std::optional<SixDiceGame::GameInProgress> InProgress();
    // The `count` best finished games, best first; of equal totals the one that ended first. isLatest is
    // left false: which game is the latest is the caller's to say.
    std::vector<SixDiceGame::RankedGame> TopGames(std::int32_t count);
    SixDiceGame::GameStatistics Statistics(std::int32_t streakThreshold);
    // Every game, in the order they started.
    std::vector<RecordedGame> Games();
    // The actions of one game, in order; empty for an unknown id.
    std::vector<RecordedAction> Actions(std::int64_t gameId);

private:
    SqliteDatabase& db_;
};

} // namespace SixDiceHistory
