// Draws one UI image: a tinted rectangle, a whole picture at the size it covers, or a 9-sliced one.
#pragma once

#include "engine/core/Color.h"
#include "platform/sdl2/ScreenMapping.h"

struct SDL_Renderer;

namespace engine {
class Image;
} // namespace engine

namespace engine::sdl2 {

class TextureCache;

class ImagePainter {
public:
    ImagePainter(SDL_Renderer* renderer, TextureCache& pictures) : renderer_(renderer), pictures_(pictures) {}

    // `scale` is the canvas's pixels per reference unit (borders of 9-sliced pictures follow it).
    void Draw(const Image& image, const PixelRect& target, float scale, Color tint);

private:
    SDL_Renderer* renderer_;
    TextureCache& pictures_;
};

} // namespace engine::sdl2
