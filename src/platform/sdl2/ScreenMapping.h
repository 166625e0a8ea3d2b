// Coordinate mapping of the window: SDL window points (origin top left, y down) to the engine's screen
// pixels (drawable pixels, origin lower left, y up) and back, and the canvas letterbox inside the screen.
#pragma once

#include "engine/core/Vector.h"

namespace engine::sdl2 {

// A rectangle in drawable pixels with its origin at the top left, as SDL draws.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct ScreenMapping {
    Vec2 windowSize;   // window points
    Vec2 drawableSize; // pixels (larger than the window on high-DPI screens)

    Vec2 WindowToScreen(Vec2 windowPoint) const;
    Vec2 ScreenToWindow(Vec2 screenPoint) const;
    // SDL finger positions are fractions of the window, from the top left.
    Vec2 NormalizedToScreen(Vec2 fraction) const;
};

// The reference area scaled to fit the screen and centred, as the canvas lays it out.
struct Letterbox {
    Vec2 reference;
    Vec2 screen;

    float Scale() const;
    // The lower-left corner of the canvas on the screen.
    Vec2 Origin() const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // The canvas area in SDL's top-left pixel rectangle.
    PixelRect Area() const;
};

// A rectangle of engine screen pixels (lower-left origin) as SDL's top-left rectangle.
PixelRect ToPixelRect(Vec2 screenMin, Vec2 screenMax, float screenHeight);

} // namespace engine::sdl2
