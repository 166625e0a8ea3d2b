// The table file's layout, shared by its writer and its reader: a header page, then the entries in table
// order, little-endian 16-bit.
#pragma once

#include "solver/SolvedTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace SixDiceGame::Solver::detail {

inline constexpr std::size_t HEADER_BYTES = 4096; // the entries start on a page of their own
inline constexpr std::array<char, 8> MAGIC{'S', 'I', 'X', 'D', 'T', 'A', 'B', 'L'};

struct FileHeader {
    std::array<char, 8> magic = MAGIC;
    std::uint32_t formatVersion = TABLE_FORMAT_VERSION;
    std::uint32_t headerBytes = HEADER_BYTES;
    std::uint64_t rulesFingerprint = 0;
    std::uint64_t entryCount = 0;
    std::uint64_t checksum = 0;
    double startValue = 0.0;
};

// Reads exactly bytes.size() bytes at `at`, through the page cache; false on a short file or an error.
bool ReadAt(int fd, std::span<std::byte> bytes, std::int64_t at);
// The checksum of `entries` entries as the file holds them.
std::optional<std::uint64_t> ChecksumOfFile(int fd, std::size_t entries);

} // namespace SixDiceGame::Solver::detail
