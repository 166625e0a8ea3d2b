// 9-slice geometry: the corners of a picture keep their size, its edges stretch one way and its middle
// both ways. Borders too wide for the target shrink together so that opposite corners never overlap.
#pragma once

#include "engine/ui/Image.h"
#include "platform/sdl2/ScreenMapping.h"

#include <array>
#include <cstddef>

namespace engine::sdl2 {

struct SlicePiece {
    PixelRect source; // picture pixels, origin top left
    PixelRect target; // screen pixels, origin top left
};

struct SlicePieces {
    std::array<SlicePiece, 9> pieces;
    std::size_t count = 0;
};

// The pieces that cover `target`; `pixelScale` is screen pixels per picture pixel for the borders.
// Without a border the whole picture stretches over the target as one piece.
SlicePieces NineSlice(Vec2 pictureSize, const SliceBorder& border, const PixelRect& target, float pixelScale);

} // namespace engine::sdl2
