// An axis-aligned rectangle given by its lower-left and upper-right corners.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
