// A 64-bit hash of bytes (FNV-1a over 8-byte words, folded), for the table's checksum and the rules
// fingerprint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace SixDiceGame::Solver {

inline constexpr std::uint64_t HASH_SEED = 0xcbf29ce484222325ULL;

// Continues `seed` over `bytes`; hashing in pieces gives what hashing the whole gives when every piece
// but the last is a multiple of 8 bytes long.
std::uint64_t HashBytes(std::span<const std::byte> bytes, std::uint64_t seed = HASH_SEED);

} // namespace SixDiceGame::Solver
