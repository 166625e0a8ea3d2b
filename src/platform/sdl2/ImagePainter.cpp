// Drawing UI images with SDL's renderer.
#include "platform/sdl2/ImagePainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/ui/Image.h"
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
    // Whole pictures come at the pixels they cover; 9-sliced ones as one texture rendered once.
    LoadedPicture picture;
    PixelRect drawn = target;
    if (image.border.IsEmpty()) {
        picture = pictures_.Sized(*image.picture, static_cast<int>(std::lround(target.w)),
                                  static_cast<int>(std::lround(target.h)));
    } else {
        const SlicedPicture sliced = pictures_.Sliced(*image.picture, image.border, target, scale);
        picture = sliced.picture;
        drawn = sliced.area;
    }
    if (!picture.texture) {
        return;
    }
    const Uint8 alpha = ColorByte(tint.a);
    SDL_SetTextureColorMod(picture.texture, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b));
    SDL_SetTextureAlphaMod(picture.texture, alpha);
    // Blending an opaque full-screen picture is the software renderer's costliest copy, and changes nothing.
    SDL_SetTextureBlendMode(picture.texture,
                            picture.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect source{0, 0, static_cast<int>(picture.size.x), static_cast<int>(picture.size.y)};
    const SDL_FRect rect{drawn.x, drawn.y, drawn.w, drawn.h};
    SDL_RenderCopyF(renderer_, picture.texture, &source, &rect);
}

} // namespace engine::sdl2
