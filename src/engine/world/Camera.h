// A perspective camera at its object's world placement, looking along the object's +Z with +Y up.
// Its picture has a fixed shape, letterboxed in the screen as the UI canvas is, so that what it shows
// keeps its place on the board at every window shape; a layout may put that picture elsewhere on its
// canvas and show only part of it. Turns screen points (pixels, origin lower left) into world rays and
// world points into screen points through that viewport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector.h"

#include <optional>

namespace engine {

class Scene;

// The part of the screen a camera draws into, in pixels with the origin lower left (or such a rectangle
// in a canvas's units).
struct Viewport {
    Vec2 origin;
    Vec2 size;

    friend constexpr bool operator==(const Viewport&, const Viewport&) = default;
};

// Where a layout puts the camera's picture, in the reference units of a canvas of `canvasSize` that is
// letterboxed in the screen (origin lower left): the frame the picture fills, of the frame shape, and
// the part of the canvas the picture may show.
struct CameraPlacement {
    Vec2 canvasSize;
    Viewport frame;
    Viewport shown;
};

class Camera final : public Cloneable<Camera> {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = true;
    // The shape of the camera's picture (only the ratio counts); the UI canvas's reference area, so
    // that the 3D world lines up with the board drawn over it.
    Vec2 frameShape{1080.0f, 1920.0f};
    // Set by a layout that moves the picture; empty, the frame is letterboxed in the whole screen.
    std::optional<CameraPlacement> placement;

    // The first main camera on a shown object, or nullptr.
    static Camera* Main(const Scene& scene);
    // The frame on the screen: the frame shape scaled to fit the screen and centred in it, or where the
    // placement puts it (it may reach past the screen's edges).
    Viewport ViewportOn(Vec2 screenSize) const;
    // The part of the screen the picture is drawn on: the viewport, within the placement's shown area.
    Viewport ShownOn(Vec2 screenSize) const;
    // The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    // The same against the engine's current screen.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // Where a world point appears on the screen (pixels); z is its depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

} // namespace engine
