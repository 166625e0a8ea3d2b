// Cutting a picture and its target into the nine pieces of a 9-slice, on whole target pixels.
#include "platform/sdl2/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// The three spans of one axis: [start, first, second, end] in picture and in target units.
struct Cuts {
    std::array<float, 4> source;
    std::array<float, 4> target;
};

Cuts CutAxis(float pictureLength, float low, float high, float targetStart, float targetLength,
             float pixelScale) {
    low = std::clamp(low, 0.0f, pictureLength);
    high = std::clamp(high, 0.0f, pictureLength - low);
    float drawnLow = low * pixelScale;
    float drawnHigh = high * pixelScale;
    if (drawnLow + drawnHigh > targetLength && drawnLow + drawnHigh > 0.0f) {
        const float shrink = targetLength / (drawnLow + drawnHigh);
        drawnLow *= shrink;
        drawnHigh *= shrink;
    }
    // Cuts on whole pixels: pieces meeting at a fraction leave a faint seam between them.
    return {{0.0f, low, pictureLength - high, pictureLength},
            {std::round(targetStart), std::round(targetStart + drawnLow),
             std::round(targetStart + targetLength - drawnHigh), std::round(targetStart + targetLength)}};
}

} // namespace

SlicePieces NineSlice(Vec2 pictureSize, const SliceBorder& border, const PixelRect& target,
                      float pixelScale) {
    SlicePieces result;
    if (border.IsEmpty()) {
        result.pieces[0] = {{0.0f, 0.0f, pictureSize.x, pictureSize.y}, target};
        result.count = 1;
        return result;
    }
    // Pixel rows run downwards while the border's bottom is the picture's lower edge.
    const Cuts columns = CutAxis(pictureSize.x, border.left, border.right, target.x, target.w, pixelScale);
    const Cuts rows = CutAxis(pictureSize.y, border.top, border.bottom, target.y, target.h, pixelScale);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const PixelRect source{columns.source[column], rows.source[row],
                                   columns.source[column + 1] - columns.source[column],
                                   rows.source[row + 1] - rows.source[row]};
            const PixelRect drawn{columns.target[column], rows.target[row],
                                  columns.target[column + 1] - columns.target[column],
                                  rows.target[row + 1] - rows.target[row]};
            if (source.w > 0.0f && source.h > 0.0f && drawn.w > 0.0f && drawn.h > 0.0f) {
                result.pieces[result.count++] = {source, drawn};
            }
        }
    }
    return result;
}

} // namespace engine::sdl2
