// Unit quaternions for world orientations: Hamilton product, inverse, slerp and Euler triples in degrees.
// An Euler triple (x, y, z) turns z degrees about Z, then x about X, then y about Y, all about the fixed
// axes: q = qY(y) * qX(x) * qZ(z). Axes: +X right, +Y up, +Z forward.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // The turn of `degrees` about `axis` (any length but zero).
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    static Quaternion FromEuler(Vec3 degrees);
    static float Dot(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

    // The Euler triple of this orientation, each angle in [0, 360).
    Vec3 ToEuler() const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;
    // This orientation applied to a vector.
    Vec3 Rotate(Vec3 v) const;

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

} // namespace engine
