// A thin RAII layer over the SQLite C interface: a connection, a prepared statement, a transaction. Every
// failure throws SqliteError with SQLite's own message and code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace SixDiceHistory {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // SQLite's primary result code (SQLITE_CORRUPT, SQLITE_FULL, ...).
    int Code() const { return code_; }

private:
    int code_;
};

class SqliteDatabase {
public:
    enum class Missing { Create, Fail };

    // Opens the database at `path` for reading and writing; a missing one is made or refused.
    explicit SqliteDatabase(const std::filesystem::path& path, Missing missing = Missing::Create);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs one or more statements that return nothing the caller needs.
    void Execute(std::string_view sql);
    // The first column of the first row of `sql` as an integer (a pragma's value, a count).
    std::int64_t QueryInteger(std::string_view sql);
    std::string QueryText(std::string_view sql);
    bool IsReadOnly() const;
    std::int64_t LastInsertId() const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Parameters count from 1, as in SQL's ?1.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& Bind(int index, std::nullopt_t);
    template <typename T> SqliteStatement& Bind(int index, const std::optional<T>& value) {
        return value ? Bind(index, static_cast<std::int64_t>(*value)) : Bind(index, std::nullopt);
    }
    // True while a row is there to read; false once the statement is done.
    bool Step();
    // Steps a statement that returns no row.
    void Run();
    // Ready to be bound and stepped again.
    void Reset();

    std::int64_t Integer(int column) const;
    std::optional<std::int64_t> OptionalInteger(int column) const;
    std::string Text(int column) const;

private:
    SqliteDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Commits at Commit(); rolls back when left without it.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();
    void Commit();

private:
    SqliteDatabase& db_;
    bool done_ = false;
};

} // namespace SixDiceHistory
