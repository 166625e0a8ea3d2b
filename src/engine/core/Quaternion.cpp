// Quaternion arithmetic and the conversions to and from Euler triples.
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;

// Brings an angle in degrees into [0, 360).
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f; // + 0 turns -0 into 0
}

} // namespace

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.Normalized();
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion target = to;
    float cosine = Dot(from, to);
    if (cosine < 0.0f) { // q and -q are the same orientation: take the shorter way round
        target = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    float fromWeight = 1.0f - t;
    float toWeight = t;
    if (cosine < 0.9995f) { // far enough apart for the sine formula to be stable
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        fromWeight = std::sin(fromWeight * angle) / sine;
        toWeight = std::sin(toWeight * angle) / sine;
    }
    const Quaternion blended{
        from.x * fromWeight + target.x * toWeight, from.y * fromWeight + target.y * toWeight,
        from.z * fromWeight + target.z * toWeight, from.w * fromWeight + target.w * toWeight};
    return blended.Normalized();
}

Vec3 Quaternion::ToEuler() const {
    // Matrix entries of q = qY * qX * qZ: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    const float m12 = 2.0f * (y * z - w * x);
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else { // gimbal lock: Y and Z turn about the same axis, so put it all on Y
        ex = sinX > 0.0f ? 1.5707964f : -1.5707964f;
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {WrapDegrees(ex * RAD_TO_DEG), WrapDegrees(ey * RAD_TO_DEG), WrapDegrees(ez * RAD_TO_DEG)};
}

Quaternion Quaternion::Inverse() const {
    const float normSquared = Dot(*this, *this);
    if (normSquared <= 0.0f) {
        return Identity();
    }
    const float inv = 1.0f / normSquared;
    return {-x * inv, -y * inv, -z * inv, w * inv};
}

Quaternion Quaternion::Normalized() const {
    const float norm = std::sqrt(Dot(*this, *this));
    if (norm <= 0.0f) {
        return Identity();
    }
    const float inv = 1.0f / norm;
    return {x * inv, y * inv, z * inv, w * inv};
}

Vec3 Quaternion::Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = 2.0f * Vec3::Cross(u, v);
    return v + w * t + Vec3::Cross(u, t);
}

} // namespace engine
