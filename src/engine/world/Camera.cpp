// Camera lookup, its letterboxed or placed viewport, and screen-to-world rays.
#include "engine/world/Camera.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Fits the camera's picture into the screen as a rectangle of pixels and converts between pixels
// and world through it. ViewportOn is the base of the rest: ShownOn trims its rectangle, and both
// point conversions measure against it, so they agree only when given the same screen size.
Camera* Camera::Main(const Scene& scene) {
    Camera* found = nullptr;
    scene.VisitUntil(
        [&](const SceneObject& object) {
            auto* camera = object.GetComponent<Camera>();
            found = camera && camera->isMain ? camera : nullptr;
            return found != nullptr;
        },
        false);
    return found;
}

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

// `shape` scaled to fit the screen and centred in it, as a canvas letterboxes its reference area.
Viewport Letterboxed(Vec2 shape, Vec2 screenSize) {
    // The smaller ratio keeps both sides on the screen: 1080 by 1920 on a 1920 by 1080 screen
    // scales by 0.5625 to 607.5 by 1080, leaving 656.25 pixels free on the left and right.
    const float scale = std::min(screenSize.x / shape.x, screenSize.y / shape.y);
    const Vec2 size = shape * scale;
    return {(screenSize - size) * 0.5f, size};
}

// A rectangle of canvas units on the screen, the canvas being letterboxed as `canvas`.
Viewport OnScreen(const Viewport& area, const Viewport& canvas, Vec2 canvasSize) {
    // The widths alone give the scale, so `canvas` must already have the proportions of
    // `canvasSize`.
    const float scale = canvas.size.x / canvasSize.x;
    return {canvas.origin + area.origin * scale, area.size * scale};
}

} // namespace

Viewport Camera::ViewportOn(Vec2 screenSize) const {
    if (!placement) {
        return Letterboxed(frameShape, screenSize);
    }
    return OnScreen(placement->frame, Letterboxed(placement->canvasSize, screenSize), placement->canvasSize);
}

Viewport Camera::ShownOn(Vec2 screenSize) const {
    const Viewport frame = ViewportOn(screenSize);
    if (!placement) {
        return frame;
    }
    const Viewport shown =
        OnScreen(placement->shown, Letterboxed(placement->canvasSize, screenSize), placement->canvasSize);
    const Vec2 low{std::max(frame.origin.x, shown.origin.x), std::max(frame.origin.y, shown.origin.y)};
    const Vec2 frameHigh = frame.origin + frame.size;
    const Vec2 shownHigh = shown.origin + shown.size;
    // Held at `low` or above, so rectangles that do not overlap give size zero, not a negative
    // one: a frame over 0 to 100 and a shown area over 150 to 200 give low 150, high 150.
    const Vec2 high{std::max(low.x, std::min(frameHigh.x, shownHigh.x)),
                    std::max(low.y, std::min(frameHigh.y, shownHigh.y))};
    return {low, high - low};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    const Viewport viewport = ViewportOn(screenSize);
    const float tanHalf = std::tan(fieldOfView * DEG_TO_RAD * 0.5f);
    const float aspect = viewport.size.x / viewport.size.y;
    // Maps the viewport to -1 to 1; points outside it go past that range and still yield a ray.
    const float ndcX = 2.0f * (screenPoint.x - viewport.origin.x) / viewport.size.x - 1.0f;
    const float ndcY = 2.0f * (screenPoint.y - viewport.origin.y) / viewport.size.y - 1.0f;
    const Vec3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f};
    const SceneObject& object = Owner();
    const Vec3 direction = object.WorldRotation().Rotate(local).Normalized();
    // The unnormalised `local` has depth 1, so scaling it by nearClip lands on the near plane; the
    // normalised direction would fall short of it off centre. Hit distances count from here.
    const Vec3 start = object.WorldPosition() + object.WorldRotation().Rotate(local * nearClip);
    return {start, direction};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Viewport viewport = ViewportOn(screenSize);
    const float tanHalf = std::tan(fieldOfView * DEG_TO_RAD * 0.5f);
    const float aspect = viewport.size.x / viewport.size.y;
    // Undoes the rotation only, so the object's scale plays no part.
    const Vec3 local = Owner().WorldRotation().Inverse().Rotate(world - Owner().WorldPosition());
    const float ndcX = local.x / (local.z * tanHalf * aspect);
    const float ndcY = local.y / (local.z * tanHalf);
    return {viewport.origin.x + (ndcX + 1.0f) * 0.5f * viewport.size.x,
            viewport.origin.y + (ndcY + 1.0f) * 0.5f * viewport.size.y, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    return ScreenPointToRay(screenPoint, GetEngine().ScreenSize());
}

} // namespace engine
