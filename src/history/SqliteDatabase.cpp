// The SQLite RAII layer: every call checked, the error turned into SqliteError.
#include "history/SqliteDatabase.h"

#include <sqlite3.h>

namespace SixDiceHistory {
namespace {

// Long enough for another process's transaction (one action, a game's end) to finish.
constexpr int BUSY_TIMEOUT_MS = 5000;

// Must run before any other call on the connection, since sqlite3_errmsg describes the latest one.
// The low byte of an extended code is its primary code: 778 (SQLITE_IOERR_WRITE) & 0xff gives 10
// (SQLITE_IOERR).
[[noreturn]] void Fail(sqlite3* db, int code, std::string_view doing) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code & 0xff, std::string(doing) + ": " + message);
}

// SQLITE_ROW and SQLITE_DONE are the normal results of a step, so they pass as success beside
// SQLITE_OK.
void Check(sqlite3* db, int code, std::string_view doing) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail(db, code, doing);
    }
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Missing missing) {
    const int flags = SQLITE_OPEN_READWRITE | (missing == Missing::Create ? SQLITE_OPEN_CREATE : 0);
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is copied before
        // the close frees it, and the close is done here because the destructor does not run for a
        // constructor that throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        throw SqliteError(code & 0xff, "cannot open " + path.string() + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
}

// Statements on this connection must be gone first: sqlite3_close refuses to close while one is
// not finalized.
SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

// Statements run in turn, and without a surrounding transaction those before a failing one keep
// their effect. The copy gives SQLite the terminating zero that a string_view may lack.
void SqliteDatabase::Execute(std::string_view sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // The text belongs to SQLite, so it is copied before being freed. Only the first 40
        // characters of the SQL go into the error.
        const std::string message = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw SqliteError(code & 0xff, std::string(sql.substr(0, 40)) + ": " + message);
    }
}

// No row and a NULL value both give 0, so a caller cannot tell them from a stored 0.
std::int64_t SqliteDatabase::QueryInteger(std::string_view sql) {
    SqliteStatement statement(*this, sql);
    return statement.Step() ? statement.Integer(0) : 0;
}

std::string SqliteDatabase::QueryText(std::string_view sql) {
    SqliteStatement statement(*this, sql);
    return statement.Step() ? statement.Text(0) : std::string();
}

bool SqliteDatabase::IsReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

std::int64_t SqliteDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

// Compiles only the first statement in `sql`. On failure SQLite leaves the pointer null, so the
// throw leaks nothing.
SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) : db_(db) {
    Check(db_.Handle(),
          sqlite3_prepare_v2(db_.Handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr),
          "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(db_.Handle(), sqlite3_bind_int64(statement_, index, value), "bind");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be passed.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    Check(
        db_.Handle(),
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
        "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::nullopt_t) {
    Check(db_.Handle(), sqlite3_bind_null(statement_, index), "bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(statement_);
    Check(db_.Handle(), code, "step");
    return code == SQLITE_ROW;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

// Resetting alone would keep the old values; clearing them makes any parameter not bound again
// NULL.
void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

// The type is asked first because Integer would turn NULL into 0.
std::optional<std::int64_t> SqliteStatement::OptionalInteger(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return Integer(column);
}

// NULL becomes an empty string, and text ends at its first zero byte. The copy stays valid after
// the next step.
std::string SqliteStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so a second process waits on the busy timeout here rather
    // than failing halfway through.
    db_.Execute("BEGIN IMMEDIATE");
}

// The result is ignored, as a destructor should not throw and SQLite may already have rolled back
// by itself after some errors.
SqliteTransaction::~SqliteTransaction() {
    if (!done_) {
        sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::Commit() {
    db_.Execute("COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back by the destructor.
    done_ = true;
}

} // namespace SixDiceHistory
