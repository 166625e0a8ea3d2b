// Quaternion arithmetic and the Euler convention the dice rely on.
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vec3;

// Checks the product, inverse, Euler conversion and interpolation of quaternions, mostly by
// rotating a vector and comparing the result with ExpectNear. Components are in the order x, y, z,
// w. A quaternion and its negation describe the same orientation, so two orientations are compared
// through the absolute value of their dot product, which is 1 when they match.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Small whole numbers are exact in float, so plain equality works. For a * b, x is 4*5 + 1*8 + 2*7
// - 3*6 = 24 and w is 4*8 - 5 - 12 - 21 = -6. Swapping the factors changes x, y and z, which pins
// the order.
TEST(Quaternion, HamiltonProductMatchesTheComponentFormulas) {
    const Quaternion a{1, 2, 3, 4};
    const Quaternion b{5, 6, 7, 8};
    EXPECT_EQ(a * b, (Quaternion{24, 48, 48, -6}));
    EXPECT_EQ(b * a, (Quaternion{32, 32, 56, -6}));
    EXPECT_EQ(Quaternion::Dot(a, b), 70.0f);
}

TEST(Quaternion, InverseUndoesARotation) {
    const Quaternion q = Quaternion::FromEuler({30, 45, 60});
    const Quaternion round = q * q.Inverse();
    EXPECT_NEAR(round.w, 1.0f, 1e-6f);
    ExpectNear(q.Inverse().Rotate(q.Rotate({1, 2, 3})), {1, 2, 3});
}

// Euler (x, y, z) turns about Z first, then X, then Y, about the fixed axes: qY * qX * qZ.
TEST(Quaternion, EulerTriplesTurnZThenXThenYAboutFixedAxes) {
    const Quaternion q = Quaternion::FromEuler({90, 90, 0});
    // The right factor acts first: the turn about X, then the one about Y.
    const Quaternion expected = Quaternion::AngleAxis(90, {0, 1, 0}) * Quaternion::AngleAxis(90, {1, 0, 0});
    EXPECT_NEAR(std::abs(Quaternion::Dot(q, expected)), 1.0f, 1e-6f);
    // The die faces of the face table: which local axis ends up pointing along world +Y.
    struct Case {
        Vec3 euler;
        Vec3 localAxis;
    };
    // For {0, 180, 90} the Z turn takes local +X to +Y, and the half turn about Y leaves it there.
    const Case cases[] = {
        {{0, 90, 0}, {0, 1, 0}},    {{0, 180, 90}, {1, 0, 0}}, {{90, 0, -90}, {0, 0, -1}},
        {{-90, 0, -90}, {0, 0, 1}}, {{0, 0, -90}, {-1, 0, 0}}, {{-180, 90, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::FromEuler(c.euler).Rotate(c.localAxis), {0, 1, 0});
    }
}

TEST(Quaternion, ToEulerGivesAnglesInZeroTo360ThatRebuildTheOrientation) {
    // With X at 90 or -90 the Y and Z turns share an axis, so many triples give one orientation.
    // The loop therefore compares orientations and not angles.
    const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},    {-90, 0, -90}, {90, 0, -90},
                          {-180, 90, 0}, {45, -170, 300}, {89.9f, 5, 5}};
    for (const Vec3 euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        const Vec3 back = Quaternion::FromEuler(euler).ToEuler();
        for (const float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        EXPECT_NEAR(std::abs(Quaternion::Dot(Quaternion::FromEuler(back), Quaternion::FromEuler(euler))),
                    1.0f, 1e-4f);
    }
    ExpectNear(Quaternion::FromEuler({10, 20, 30}).ToEuler(), {10, 20, 30}, 1e-3f);
    // The negative angle comes back as -90 + 360 = 270.
    ExpectNear(Quaternion::FromEuler({0, -90, 0}).ToEuler(), {0, 270, 0}, 1e-3f);
}

TEST(Quaternion, SlerpRunsTheShorterArcAndClampsItsParameter) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90, {0, 0, 1});
    // Halfway through 90 degrees is 45, whose cosine and sine are both about 0.7071.
    ExpectNear(Quaternion::Slerp(from, to, 0.5f).Rotate({1, 0, 0}), {0.70710677f, 0.70710677f, 0});
    EXPECT_EQ(Quaternion::Slerp(from, to, -1.0f), from);
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w}; // the same orientation
    // The dot product with the start is negative here. Without a sign flip the path would take the
    // long way round and its midpoint would send +X to about (-0.7071, -0.7071, 0).
    ExpectNear(Quaternion::Slerp(from, negated, 0.5f).Rotate({1, 0, 0}), {0.70710677f, 0.70710677f, 0});
    // A parameter of 2 is held at 1, so the turn stops at 90 degrees and does not run on to 180.
    ExpectNear(Quaternion::Slerp(from, to, 2.0f).Rotate({1, 0, 0}), {0, 1, 0});
}

} // namespace
