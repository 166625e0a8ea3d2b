// Opening the history file: WAL, the latest schema, and a file that cannot be used (garbage, empty, of a
// newer version, a directory, read-only) kept aside under a new name while a new history starts.
#pragma once

#include "history/SqliteDatabase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace SixDiceHistory {

inline constexpr const char* HISTORY_FILE_NAME = "history.sqlite3";

using HistoryWarning = std::function<void(const std::string&)>;

// The history at `file`, ready to write. A bad file is renamed to "<file>.bad-<UTC time>" (with "-2",
// "-3"... when that name is taken; never over another file), with its write-ahead log beside it, and
// `warn` is told once. Throws SqliteError or std::filesystem::filesystem_error when even a new history
// cannot be made there.
std::unique_ptr<SqliteDatabase> OpenHistoryFile(const std::filesystem::path& file,
                                                const HistoryWarning& warn);

// The name a bad history file is kept under: the first of "<file>.bad-<stamp>", "-2", "-3"... not taken.
std::filesystem::path SetAsideName(const std::filesystem::path& file, const std::string& stamp);

} // namespace SixDiceHistory
