// Window, screen and canvas coordinate conversions.
#include "platform/sdl2/ScreenMapping.h"

#include <algorithm>

namespace engine::sdl2 {
namespace {

// Converts between window points, screen pixels and canvas units by scaling and flipping y,
// working from the stored sizes alone. Ratio gives the factor for each axis, or 1 where the
// divisor is not positive, so a window without a size causes no division by zero.
Vec2 Ratio(Vec2 numerator, Vec2 denominator) {
    return {denominator.x > 0.0f ? numerator.x / denominator.x : 1.0f,
            denominator.y > 0.0f ? numerator.y / denominator.y : 1.0f};
}

} // namespace

Vec2 ScreenMapping::WindowToScreen(Vec2 windowPoint) const {
    const Vec2 pixels = Vec2::Scale(windowPoint, Ratio(drawableSize, windowSize));
    // In a window 400 points and 800 pixels high, y 100 becomes 200 from the top, so 600 from the
    // bottom.
    return {pixels.x, drawableSize.y - pixels.y};
}

Vec2 ScreenMapping::ScreenToWindow(Vec2 screenPoint) const {
    const Vec2 flipped{screenPoint.x, drawableSize.y - screenPoint.y};
    return Vec2::Scale(flipped, Ratio(windowSize, drawableSize));
}

Vec2 ScreenMapping::NormalizedToScreen(Vec2 fraction) const {
    return {fraction.x * drawableSize.x, (1.0f - fraction.y) * drawableSize.y};
}

float Letterbox::Scale() const {
    // The smaller ratio fits both axes: 100 by 200 on a 400 by 400 screen gives 2, with Origin at
    // (100, 0). Both reference lengths must be above zero.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Letterbox::Origin() const {
    return (screen - reference * Scale()) * 0.5f;
}

Vec2 Letterbox::ScreenToCanvas(Vec2 screenPoint) const {
    return (screenPoint - Origin()) * (1.0f / Scale());
}

Vec2 Letterbox::CanvasToScreen(Vec2 canvasPoint) const {
    return Origin() + canvasPoint * Scale();
}

PixelRect Letterbox::Area() const {
    return ToPixelRect(Origin(), Origin() + reference * Scale(), screen.y);
}

PixelRect ToPixelRect(Vec2 screenMin, Vec2 screenMax, float screenHeight) {
    // The upper edge has the larger y, so it becomes the rectangle's top: 700 on a screen 800 high
    // gives 100.
    return {screenMin.x, screenHeight - screenMax.y, screenMax.x - screenMin.x, screenMax.y - screenMin.y};
}

} // namespace engine::sdl2
