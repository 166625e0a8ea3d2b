// The turn of one die during a roll, and reading a face value back from an orientation.
#include "game/SimpleDiceController.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace SixDiceGame {
namespace {

// Turns one die over many frames to a target orientation and, separately, reads an orientation
// back as a face number. The turn is a coroutine: each frame it combines an eased spin with an
// eased blend towards the target, and at the end it writes the exact target and reports through
// its callback. Reading a face picks the nearest entry of diceRotations.
constexpr float OVERSHOOT = 1.70158f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float SAME_ORIENTATION_DOT = 0.999999f;
constexpr float FACE_MATCH_DEGREES = 5.0f;
constexpr float DEGREES_PER_CYCLE = 360.0f;

} // namespace

// Dips below 0 early and passes 1 late: t = 0.25 gives about -0.044, 0.5 gives 0.5, 0.75 gives
// about 1.044 and 1 gives 1. A caller that needs 0 to 1 must clamp.
float SimpleDiceController::EaseInOutBack(float t) {
    if (t < 0.5f) {
        return (2.0f * t) * (2.0f * t) * (2.0f * (OVERSHOOT + 1.0f) * t - OVERSHOOT) * 0.5f;
    }
    const float b = 2.0f * t - 2.0f;
    return (b * b * ((OVERSHOOT + 1.0f) * b + OVERSHOOT) + 2.0f) * 0.5f;
}

// dieInfo is taken by value so the coroutine frame keeps its own references across suspensions. A
// missing die still reports completion, as a roll waits for its dice.
engine::Routine SimpleDiceController::RotateDiceSmoothly(DiceInfo dieInfo, engine::Vec3 targetRotation,
                                                         std::function<void()> onComplete) {
    if (!dieInfo.DieObject || !dieInfo.DieNode) {
        if (onComplete) {
            onComplete();
        }
        co_return;
    }
    engine::Random& random = GetEngine().GetRandom();
    const engine::Quaternion startRotation = dieInfo.DieNode->WorldRotation();
    const engine::Quaternion finalTargetRotation = engine::Quaternion::FromEuler(targetRotation);
    const int cycles = random.Range(minRotationCycles, maxRotationCycles + 1);
    const float a = static_cast<float>(cycles) * DEGREES_PER_CYCLE;
    engine::Vec3 extra{0.3f * a, a, 0.3f * a};
    if (randomizeRotationAxis) {
        // All draws are made in a fixed order before use; reordering them would turn the same
        // random sequence into different spins.
        const float s1 = random.Range(0.5f, 1.5f);
        const float s2 = random.Range(0.5f, 1.5f);
        const float s3 = random.Range(0.5f, 1.5f);
        const float u1 = random.Value();
        const float u2 = random.Value();
        const float u3 = random.Value();
        extra = {a * s1 * (u1 > 0.5f ? -1.0f : 1.0f), a * s2 * (u2 > 0.5f ? -1.0f : 1.0f),
                 a * s3 * (u3 > 0.5f ? -1.0f : 1.0f)};
    }
    const engine::Quaternion rotationOffset = finalTargetRotation * startRotation.Inverse();
    float elapsedTime = 0.0f;
    while (true) {
        if (!dieInfo.DieNode) {
            break; // the die left the scene mid-turn; still report, so the roll can finish
        }
        // Tested before the division below, so a duration of 0 settles at once. Writing the target
        // itself makes the resting pose independent of frame times and of the random spin.
        if (elapsedTime >= rotationDuration) {
            dieInfo.DieNode->SetWorldRotation(finalTargetRotation);
            break;
        }
        elapsedTime += GetEngine().Time().deltaTime;
        const float e = EaseInOutBack(elapsedTime / rotationDuration);
        const engine::Quaternion spin = engine::Quaternion::FromEuler(extra * e);
        // Only the blend is clamped. The spin keeps the raw e, so at 7200 degrees it first winds
        // back by about 316.
        const engine::Quaternion blend = engine::Quaternion::Slerp(engine::Quaternion::Identity(),
                                                                   rotationOffset, std::clamp(e, 0.0f, 1.0f));
        dieInfo.DieNode->SetWorldRotation((startRotation * spin) * blend);
        co_await engine::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

int SimpleDiceController::GetFaceValueFromRotation(const engine::Quaternion& rotation) const {
    float best = std::numeric_limits<float>::max();
    int value = -1;
    for (const auto& [face, euler] : diceRotations) {
        const engine::Quaternion q = engine::Quaternion::FromEuler(euler);
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // at 1 keeps rounding from pushing acos out of its domain.
        const float d = std::min(1.0f, std::abs(engine::Quaternion::Dot(rotation, q)));
        const float angle = d > SAME_ORIENTATION_DOT ? 0.0f : 2.0f * std::acos(d) * DEGREES_PER_RADIAN;
        if (angle < best) {
            best = angle;
            value = face;
        }
    }
    // A poor match is logged but still returned. Only an empty table yields -1.
    if (best > FACE_MATCH_DEGREES) {
        const engine::Vec3 euler = rotation.ToEuler();
        GetEngine().GetLog().Warning(
            fmt::format("No matching number found for rotation ({:.1f}, {:.1f}, {:.1f}). "
                        "Closest was {} with angle {}",
                        euler.x, euler.y, euler.z, value, best));
    }
    return value;
}

} // namespace SixDiceGame
