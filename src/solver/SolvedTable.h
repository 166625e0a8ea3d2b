// The solved table: every turn-start state's expected points still to come, as 16-bit fixed point
// (value x 64), with a header that says which rules it was solved for. Owned in memory after a solve, or
// memory-mapped from the cache file, so a reader touches only the pages it asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace SixDiceGame::Solver {

inline constexpr std::uint32_t TABLE_FORMAT_VERSION = 1;
inline constexpr double FIXED_POINT_SCALE = 64.0;

// Where a solve puts each finished layer of entries, at its place in the table.
class TableSink {
public:
    virtual ~TableSink() = default;
    virtual void WriteLayer(std::int64_t first, std::span<const std::uint16_t> entries) = 0;
};

class SolvedTable {
public:
    // Every entry 0 (states no solve has reached yet read as 0).
    static SolvedTable Blank();

    double Value(std::int64_t index) const {
        return entries_[static_cast<std::size_t>(index)] / FIXED_POINT_SCALE;
    }
    static std::uint16_t Encode(double value);
    std::span<const std::uint16_t> Entries() const { return entries_; }
    // Into a blank table's own memory.
    void Write(std::int64_t first, std::span<const std::uint16_t> entries);

    // A mapped table's pages leave this process's resident memory (they stay in the page cache, so the
    // next read of one costs a minor fault); nothing for a table in memory.
    void ReleasePages() const;

    // The expected final total from an empty sheet.
    double StartValue() const { return startValue_; }
    void SetStartValue(double value) { startValue_ = value; }

    // As TableFileWriter does: a reader never sees half a table. Throws std::runtime_error with the reason.
    void Save(const std::filesystem::path& path) const;

    struct Loaded;
    // Maps the file after checking its header and checksum; a table solved for other rules, of another
    // format or damaged is refused with the reason, to be solved again.
    static Loaded Load(const std::filesystem::path& path);

    // $XDG_CACHE_HOME/SixDice/ (an absolute one), else ~/.cache/SixDice/; empty without either.
    static std::filesystem::path DefaultPath();
    // The score table, the bonus threshold and the bonus: a table fits these rules or none.
    static std::uint64_t RulesFingerprint();

private:
    struct Storage;
    SolvedTable(std::shared_ptr<Storage> storage, std::span<const std::uint16_t> entries, double startValue);

    std::shared_ptr<Storage> storage_;
    std::span<const std::uint16_t> entries_;
    std::uint16_t* mutableEntries_ = nullptr; // a blank table's own memory; null once mapped
    double startValue_ = 0.0;
};

struct SolvedTable::Loaded {
    std::optional<SolvedTable> table;
    std::string problem; // why there is none
};

} // namespace SixDiceGame::Solver

namespace SixDiceGame::Solver {

// Collects a solve's layers in a blank table.
class MemoryTable final : public TableSink {
public:
    void WriteLayer(std::int64_t first, std::span<const std::uint16_t> entries) override {
        table_.Write(first, entries);
    }
    SolvedTable Finish(double startValue) {
        table_.SetStartValue(startValue);
        return table_;
    }

private:
    SolvedTable table_ = SolvedTable::Blank();
};

} // namespace SixDiceGame::Solver
