// Ray casts into the scene's colliders.
#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Vector.h"

#include <limits>
#include <optional>

namespace engine {

class BoxCollider;
class Scene;

struct RaycastHit {
    BoxCollider* collider;
    Vec3 point;
    float distance;
};

// The nearest box collider on a shown object that the ray enters within maxDistance.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray,
                                  float maxDistance = std::numeric_limits<float>::infinity());

} // namespace engine
