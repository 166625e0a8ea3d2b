// FNV-1a, a word at a time so that hashing the whole table costs a few milliseconds.
#include "solver/TableHash.h"

#include <cstring>

namespace SixDiceGame::Solver {

std::uint64_t HashBytes(std::span<const std::byte> bytes, std::uint64_t seed) {
    constexpr std::uint64_t PRIME = 0x100000001b3ULL;
    std::uint64_t hash = seed;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof(word));
        hash = (hash ^ word) * PRIME;
        hash ^= hash >> 32; // lets the high bits of every word reach the low ones
    }
    for (; at < bytes.size(); ++at) {
        hash = (hash ^ static_cast<std::uint64_t>(bytes[at])) * PRIME;
    }
    return hash;
}

} // namespace SixDiceGame::Solver
