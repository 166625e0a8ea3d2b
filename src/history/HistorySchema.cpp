// The migrations of the history database, from an empty file on. Times are Unix seconds; the ending is
// 0 in progress, 1 finished, 2 abandoned; locks and faces are short digit strings in die order.
#include "history/HistorySchema.h"

#include <sqlite3.h>

#include <array>
#include <string>

namespace SixDiceHistory {
namespace {

// MIGRATIONS[v] takes a file of version v to version v + 1.
constexpr std::array<const char*, HISTORY_SCHEMA_VERSION> MIGRATIONS = {
    R"sql(
    CREATE TABLE games (
        id INTEGER PRIMARY KEY,
        started_at INTEGER NOT NULL,
        ended_at INTEGER,
        ending INTEGER NOT NULL DEFAULT 0 CHECK (ending IN (0, 1, 2)),
        seed INTEGER,
        total INTEGER NOT NULL DEFAULT 0,
        bonus INTEGER NOT NULL DEFAULT 0,
        extra_rolls_used INTEGER NOT NULL DEFAULT 0,
        doubles_used INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE actions (
        game_id INTEGER NOT NULL REFERENCES games (id),
        sequence INTEGER NOT NULL,
        kind INTEGER NOT NULL,
        locks TEXT NOT NULL,
        faces TEXT,
        category INTEGER,
        score INTEGER,
        doubled INTEGER,
        booster INTEGER,
        state TEXT NOT NULL,
        PRIMARY KEY (game_id, sequence)
    ) WITHOUT ROWID;
    -- The high-score table: finished games, best first.
    CREATE INDEX games_by_total ON games (ending, total DESC, ended_at, id);
    -- The statistics walk the finished games in the order they ended, reading only this index.
    CREATE INDEX games_in_order ON games (ending, ended_at, id, total, bonus);
    -- Each category's score summed over the finished games, and how many held 0: kept as games end, so
    -- the statistics need not read every sheet.
    CREATE TABLE category_sums (
        category INTEGER PRIMARY KEY,
        score_sum INTEGER NOT NULL,
        zero_count INTEGER NOT NULL
    );
    )sql",
};

} // namespace

void RefuseNewerVersion(SqliteDatabase& db) {
    const std::int64_t version = db.QueryInteger("PRAGMA user_version");
    if (version > HISTORY_SCHEMA_VERSION) {
        throw SqliteError(SQLITE_MISMATCH, "the history is of version " + std::to_string(version) +
                                               ", newer than this game's " +
                                               std::to_string(HISTORY_SCHEMA_VERSION));
    }
}

void MigrateHistory(SqliteDatabase& db) {
    // The version is read inside each write transaction, so two processes opening a new file at once
    // migrate it once.
    for (;;) {
        SqliteTransaction transaction(db);
        RefuseNewerVersion(db);
        const std::int64_t version = db.QueryInteger("PRAGMA user_version");
        if (version == HISTORY_SCHEMA_VERSION) {
            return;
        }
        db.Execute(MIGRATIONS[static_cast<std::size_t>(version)]);
        db.Execute("PRAGMA user_version = " + std::to_string(version + 1));
        transaction.Commit();
    }
}

} // namespace SixDiceHistory
