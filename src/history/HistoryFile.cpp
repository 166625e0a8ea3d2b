// Checks a history file before the game writes to it, and keeps a bad one aside.
#include "history/HistoryFile.h"

#include "history/HistorySchema.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>
#include <unistd.h>

namespace SixDiceHistory {
namespace {

namespace fs = std::filesystem;

// A file up to this size is checked whole at every start, in a few milliseconds; of a larger one SQLite
// reads the header and the schema, which a cut (its header counts more pages than there are) or
// overwritten file gets wrong.
constexpr std::uintmax_t CHECKED_WHOLE_UP_TO = 2 * 1024 * 1024;
constexpr int BUSY_ATTEMPTS = 50;
constexpr std::chrono::milliseconds BUSY_PAUSE{100};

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
    // SQLite would take an empty file for a new database; a history comes into place whole (see
    // PutNewHistory), so an empty one was cut short.
    if (fs::file_size(file, error) == 0) {
        return "it is empty";
    }
    return std::nullopt;
}

// Makes a new history beside `file` and links it into place unless another process put one there first:
// `file` never exists half made.
void PutNewHistory(const fs::path& file) {
    const fs::path made = WithSuffix(file, ".new-" + std::to_string(::getpid()));
    fs::remove(made);
    {
        SqliteDatabase db(made);
        db.QueryText("PRAGMA journal_mode = WAL");
        MigrateHistory(db);
    } // closing it folds its log into it
    const int linked = ::link(made.c_str(), file.c_str());
    const int linkError = errno;
    fs::remove(made);
    if (linked != 0 && linkError != EEXIST) {
        throw fs::filesystem_error("cannot put a new history in place", file,
                                   std::error_code(linkError, std::generic_category()));
    }
}

std::unique_ptr<SqliteDatabase> OpenChecked(const fs::path& file) {
    std::error_code missing;
    if (!fs::exists(fs::symlink_status(file, missing))) {
        PutNewHistory(file);
    }
    auto db = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Missing::Fail);
    if (db->IsReadOnly()) {
        throw SqliteError(SQLITE_READONLY, "it cannot be written");
    }
    // Read before anything is written: a file that is not ours stays byte for byte as it was.
    db->QueryInteger("SELECT count(*) FROM sqlite_schema");
    std::error_code error;
    if (fs::file_size(file, error) <= CHECKED_WHOLE_UP_TO) {
        const std::string check = db->QueryText("PRAGMA quick_check");
        if (check != "ok") {
            throw SqliteError(SQLITE_CORRUPT, "it is damaged (" + check + ")");
        }
    }
    RefuseNewerVersion(*db);
    if (db->QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw SqliteError(SQLITE_CANTOPEN, "it cannot take a write-ahead log");
    }
    // An fsync at every commit, so a power cut loses nothing either: the writer thread pays it, well
    // within its budget (bench/history_bench).
    db->Execute("PRAGMA synchronous = FULL");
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
    for (int attempt = 1; !problem; ++attempt) {
        try {
            return OpenChecked(file);
        } catch (const SqliteError& error) {
            // Another process holding the file is no fault of the file: SQLite gives up at once rather
            // than wait when two connections switch a new file to its log together, so wait here.
            if (error.Code() != SQLITE_BUSY) {
                problem = error.what();
            } else if (attempt == BUSY_ATTEMPTS) {
                throw;
            } else {
                std::this_thread::sleep_for(BUSY_PAUSE);
            }
        }
    }
    const fs::path aside = SetAside(file);
    warn("the game history " + file.string() + " could not be used (" + *problem + "); it is kept as " +
         aside.string() + " and a new history starts");
    return OpenChecked(file);
}

} // namespace SixDiceHistory
