// Drawing UI images with SDL's renderer.
#include "platform/sdl2/ImagePainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/ui/Image.h"
#include "platform/sdl2/NineSlice.h"
#include "platform/sdl2/TextureCache.h"

#include <SDL.h>

#include <cmath>

namespace engine::sdl2 {

void ImagePainter::Draw(const Image& image, const PixelRect& target, float scale, Color tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    if (!image.picture) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b),
                               ColorByte(tint.a));
        const SDL_FRect rect{target.x, target.y, target.w, target.h};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    // Whole pictures come shrunk to the pixels they cover; 9-sliced ones keep their borders' pixels.
    const LoadedPicture picture =
        image.border.IsEmpty() ? pictures_.Sized(*image.picture, static_cast<int>(std::lround(target.w)),
                                                 static_cast<int>(std::lround(target.h)))
                               : pictures_.Get(*image.picture);
    if (!picture.texture) {
        return;
    }
    SDL_SetTextureColorMod(picture.texture, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b));
    SDL_SetTextureAlphaMod(picture.texture, ColorByte(tint.a));
    const SlicePieces slices = NineSlice(picture.size, image.border, target, scale);
    for (std::size_t i = 0; i < slices.count; ++i) {
        const PixelRect& from = slices.pieces[i].source;
        const SDL_Rect source{static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(from.w),
                              static_cast<int>(from.h)};
        const PixelRect& to = slices.pieces[i].target;
        const SDL_FRect drawn{to.x, to.y, to.w, to.h};
        SDL_RenderCopyF(renderer_, picture.texture, &source, &drawn);
    }
}

} // namespace engine::sdl2
