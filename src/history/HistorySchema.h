// The history database's tables, versioned by PRAGMA user_version: a new file is brought up to the
// latest version one migration at a time, the same way an older file is.
#pragma once

#include "history/SqliteDatabase.h"

#include <cstdint>

namespace SixDiceHistory {

inline constexpr std::int64_t HISTORY_SCHEMA_VERSION = 1;

// Runs the migrations from the file's version up to HISTORY_SCHEMA_VERSION, each in its own transaction.
// Throws SqliteError when the file is not a database or is of a newer version than this program knows.
void MigrateHistory(SqliteDatabase& db);
// Throws SqliteError when the file is of a newer version than this program knows; reads only.
void RefuseNewerVersion(SqliteDatabase& db);

} // namespace SixDiceHistory
