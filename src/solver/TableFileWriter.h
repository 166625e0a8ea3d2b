// Writes a table file as a solve hands over its layers, so that only the layer in hand is in memory; the
// file appears under its name, complete, when it is finished, and never before.
#pragma once

#include "solver/SolvedTable.h"

#include <filesystem>

namespace SixDiceGame::Solver {

class TableFileWriter final : public TableSink {
public:
    // Creates the folder and a temporary file beside `path`; throws std::runtime_error with the reason.
    explicit TableFileWriter(std::filesystem::path path);
    TableFileWriter(const TableFileWriter&) = delete;
    TableFileWriter& operator=(const TableFileWriter&) = delete;
    // An unfinished file is removed.
    ~TableFileWriter() override;

    void WriteLayer(std::int64_t first, std::span<const std::uint16_t> entries) override;
    // Writes the header with the checksum, flushes, and renames the file into place.
    void Finish(double startValue);

private:
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

} // namespace SixDiceGame::Solver
