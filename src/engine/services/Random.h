// The one seedable uniform random source of the game. The same seed gives the same draws on every
// machine: the mappings from the 32-bit generator are written here, not left to the library.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed) : generator_(seed) {}
    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in the closed range [min, max].
    float Range(float min, float max);
    // A float in the closed range [0, 1].
    float Value();

private:
    std::mt19937 generator_;
};

} // namespace engine
