// Checks a history file before the game writes to it, and keeps a bad one aside.
#include "history/HistoryFile.h"

#include "history/HistorySchema.h"

#include <sqlite3.h>

#include <ctime>
#include <optional>

namespace SixDiceHistory {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Why the file on disk cannot hold a history, before SQLite sees it; nothing when it may.
std::optional<std::string> ProblemOnDisk(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        return "it is not a regular file";
    }
    // SQLite would take an empty file for a new database; ours always holds its schema, so an empty one
    // was cut short. A write-ahead log beside it may still hold the whole history, though.
    const fs::path wal = WithSuffix(file, "-wal");
    if (fs::file_size(file, error) == 0 && !(fs::exists(wal, error) && fs::file_size(wal, error) > 0)) {
        return "it is empty";
    }
    return std::nullopt;
}

std::unique_ptr<SqliteDatabase> OpenChecked(const fs::path& file) {
    auto db = std::make_unique<SqliteDatabase>(file);
    if (db->IsReadOnly()) {
        throw SqliteError(SQLITE_READONLY, "it cannot be written");
    }
    // Read before anything is written: a file that is not ours stays byte for byte as it was.
    const std::string check = db->QueryText("PRAGMA quick_check");
    if (check != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "it is damaged (" + check + ")");
    }
    RefuseNewerVersion(*db);
    if (db->QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw SqliteError(SQLITE_CANTOPEN, "it cannot take a write-ahead log");
    }
    // Without an fsync at every commit: a power cut may lose the last actions, never the file.
    db->Execute("PRAGMA synchronous = NORMAL");
    MigrateHistory(*db);
    return db;
}

fs::path SetAside(const fs::path& file) {
    const fs::path aside = SetAsideName(file, UtcStamp());
    fs::rename(file, aside);
    std::error_code ignored;
    if (fs::exists(WithSuffix(file, "-wal"), ignored)) {
        fs::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"));
    }
    fs::remove(WithSuffix(file, "-shm"), ignored);
    return aside;
}

} // namespace

fs::path SetAsideName(const fs::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".bad-" + stamp;
    fs::path name = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(fs::symlink_status(name, ignored)); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

std::unique_ptr<SqliteDatabase> OpenHistoryFile(const fs::path& file, const HistoryWarning& warn) {
    std::optional<std::string> problem = ProblemOnDisk(file);
    if (!problem) {
        try {
            return OpenChecked(file);
        } catch (const SqliteError& error) {
            if (error.Code() == SQLITE_BUSY) {
                throw; // another process holds it: nothing is wrong with the file
            }
            problem = error.what();
        }
    }
    const fs::path aside = SetAside(file);
    warn("the game history " + file.string() + " could not be used (" + *problem + "); it is kept as " +
         aside.string() + " and a new history starts");
    return OpenChecked(file);
}

} // namespace SixDiceHistory
