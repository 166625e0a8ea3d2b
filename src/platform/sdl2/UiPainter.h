// Draws the UI canvases in hierarchy order: pictures (9-sliced and tinted), plain rectangles and labels,
// with the pressed, highlighted and greyed looks of buttons. Backdrop images are drawn in a pass of
// their own, before the 3D world. What an opaque picture drawn later hides entirely is not drawn at all.
#pragma once

#include "engine/core/Color.h"
#include "platform/sdl2/ImagePainter.h"
#include "platform/sdl2/LabelPainter.h"
#include "platform/sdl2/ScreenMapping.h"

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {
class Button;
class Canvas;
class Engine;
struct CanvasGraphic;
} // namespace engine

namespace engine::sdl2 {

class TextRenderer;
class TextureCache;

enum class UiPass { Backdrops, Overlay };

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TextureCache& pictures, TextRenderer& text)
        : renderer_(renderer), pictures_(pictures), text_(text), images_(renderer, pictures),
          labels_(renderer, text) {}

    void Draw(Engine& engine, Vec2 screenSize, UiPass pass);
    // Whether this frame's overlay pass paints the whole screen opaquely, so that nothing drawn before it
    // (the 3D world) would show.
    bool CoversScreen(Engine& engine, Vec2 screenSize);

private:
    // How a button looks this frame.
    struct Look {
        float scale = 1.0f;      // about the button's centre
        float brightness = 1.0f; // of the button's own picture
        float alpha = 1.0f;
    };
    // One graphic as this frame draws it.
    struct Planned {
        const CanvasGraphic* shown;
        PixelRect target;
        Color tint;
        float scale;
        bool backdrop;
        bool hidden; // an opaque picture drawn later covers it
    };
    struct PlannedCanvas {
        SDL_Rect clip;
        std::size_t first;
        std::size_t count;
    };

    // Works out once a frame what each graphic looks like and which ones are hidden.
    void Plan(Engine& engine, Vec2 screenSize);
    void PlanCanvas(const Canvas& canvas, Vec2 screenSize);
    void HideCovered(const PlannedCanvas& canvas, Vec2 screenSize);
    bool IsOpaqueCover(const Planned& graphic) const;
    void FindPointedButton(Engine& engine);
    Look LookOf(const CanvasGraphic& shown) const;
    void DrawPlanned(const Planned& graphic);

    SDL_Renderer* renderer_;
    TextureCache& pictures_;
    TextRenderer& text_;
    ImagePainter images_;
    LabelPainter labels_;
    const Button* pointed_ = nullptr;
    bool pointerHeld_ = false;
    std::uint64_t plannedFrame_ = 0;
    bool planned_ = false;
    bool coversScreen_ = false;
    std::vector<Planned> graphics_;
    std::vector<PlannedCanvas> canvases_;
    std::vector<PixelRect> covers_;
};

} // namespace engine::sdl2
