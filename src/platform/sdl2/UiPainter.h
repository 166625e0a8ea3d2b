// Draws the UI canvases in hierarchy order: pictures (9-sliced and tinted), plain rectangles and labels,
// with the pressed, highlighted and greyed looks of buttons. Backdrop images are drawn in a pass of
// their own, before the 3D world.
#pragma once

#include "engine/core/Color.h"
#include "platform/sdl2/ImagePainter.h"
#include "platform/sdl2/LabelPainter.h"
#include "platform/sdl2/ScreenMapping.h"

struct SDL_Renderer;

namespace engine {
class Button;
class Engine;
class Graphic;
class RectTransform;
} // namespace engine

namespace engine::sdl2 {

class TextRenderer;
class TextureCache;

enum class UiPass { Backdrops, Overlay };

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TextureCache& pictures, TextRenderer& text)
        : renderer_(renderer), text_(text), images_(renderer, pictures), labels_(renderer, text) {}

    void Draw(Engine& engine, Vec2 screenSize, UiPass pass);

private:
    // How a button looks this frame.
    struct Look {
        float scale = 1.0f;      // about the button's centre
        float brightness = 1.0f; // of the button's own picture
        float alpha = 1.0f;
    };

    void FindPointedButton(Engine& engine);
    Look LookOf(const Graphic& graphic, const RectTransform*& buttonRect) const;
    void DrawGraphic(const Graphic& graphic, const RectTransform& rect, float screenHeight);

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    ImagePainter images_;
    LabelPainter labels_;
    const Button* pointed_ = nullptr;
    bool pointerHeld_ = false;
};

} // namespace engine::sdl2
