// A colour channel (0..1) as the byte SDL wants, clamped and rounded.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl2 {

inline std::uint8_t ColorByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace engine::sdl2
