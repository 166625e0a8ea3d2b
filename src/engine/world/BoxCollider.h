// A box in its object's local space (centre and size), hit by world rays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector.h"

#include <optional>

namespace engine {

class BoxCollider final : public Cloneable<BoxCollider> {
public:
    Vec3 center;
    Vec3 size{1.0f, 1.0f, 1.0f};

    // The world distance along the ray to where it enters the box, if it does.
    std::optional<float> Raycast(const Ray& ray) const;
};

} // namespace engine
