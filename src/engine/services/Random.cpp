// Uniform mappings of the Mersenne Twister's 32-bit output.
#include "engine/services/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift: unbiased enough for spans far below 2^32, and one draw per value.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(generator_()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(generator_() >> 8) / 16777215.0f;
}

} // namespace engine
