// Draws one UI label from its rendered picture, aligned in its box, light labels with a soft shadow.
#pragma once

#include "engine/core/Color.h"
#include "platform/sdl2/ScreenMapping.h"

struct SDL_Renderer;

namespace engine {
class Text;
} // namespace engine

namespace engine::sdl2 {

class TextRenderer;

class LabelPainter {
public:
    LabelPainter(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text) {}

    // `scale` is the canvas's pixels per reference unit (the label's font size follows it).
    void Draw(const Text& label, const PixelRect& target, float scale, Color tint);

private:
    SDL_Renderer* renderer_;
    TextRenderer& text_;
};

} // namespace engine::sdl2
