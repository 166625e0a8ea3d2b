// Ray against oriented box: the slab test in the box's local space.
#include "engine/world/BoxCollider.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    const SceneObject& object = Owner();
    const Vec3 origin = object.InverseTransformPoint(ray.origin) - center;
    // A local direction whose parameter matches the world one: transform a point one unit along.
    const Vec3 direction = object.InverseTransformPoint(ray.origin + ray.direction) - center - origin;
    const float half[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    const float start[3] = {origin.x, origin.y, origin.z};
    const float step[3] = {direction.x, direction.y, direction.z};
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(step[axis]) < 1e-12f) {
            if (std::abs(start[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half[axis] - start[axis]) / step[axis];
        float far = (half[axis] - start[axis]) / step[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

} // namespace engine
