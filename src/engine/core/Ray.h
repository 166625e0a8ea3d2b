// A half line in world space: where a camera ray starts and where it points.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
