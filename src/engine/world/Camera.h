// A perspective camera at its object's world placement, looking along the object's +Z with +Y up.
// Turns screen points (pixels, origin lower left) into world rays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector.h"

namespace engine {

class Scene;

class Camera final : public Cloneable<Camera> {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = true;

    // The first main camera on a shown object, or nullptr.
    static Camera* Main(const Scene& scene);
    // The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    // The same against the engine's current screen.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // Where a world point appears on the screen (pixels); z is its depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

} // namespace engine
