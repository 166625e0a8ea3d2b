// The 3D world model: camera rays and screen points, ray casts against turned and scaled boxes, and
// material slots.
#include "ScratchRunner.h"
#include "engine/services/Resources.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Physics.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Casts rays and projects points in a scene whose camera hangs ten units above the origin, so that
// the expected numbers can be worked out by hand. The material slot test needs no camera and
// builds its own runner.
class WorldTest : public ::testing::Test {
protected:
    testutil::ScratchRunner runner;
    Scene& scene = runner.GetScene();
    // Members initialise in declaration order, so runner and scene must stay above the camera
    // built from them.
    Camera& camera = [this]() -> Camera& {
        SceneObject& object = scene.CreateObject("Main Camera");
        object.SetLocalPosition({0, 10, 0});
        object.SetLocalRotation(Quaternion::FromEuler({90, 0, 0})); // looking straight down
        return object.AddComponent<Camera>();
    }();
};

TEST_F(WorldTest, ScreenPointsAndRaysAgree) {
    const Ray centre = camera.ScreenPointToRay({540, 960});
    EXPECT_NEAR(centre.direction.y, -1.0f, 1e-5f);
    const Vec3 screen = camera.WorldToScreenPoint({1, 0, 2}, runner.GetEngine().ScreenSize());
    const Ray back = camera.ScreenPointToRay({screen.x, screen.y});
    // The ray meets y = 0 at origin.y / -direction.y; direction.y is negative here, so the sign
    // flip makes the distance positive.
    const Vec3 onFloor = back.GetPoint((back.origin.y - 0.0f) / -back.direction.y);
    EXPECT_NEAR(onFloor.x, 1.0f, 1e-3f);
    EXPECT_NEAR(onFloor.z, 2.0f, 1e-3f);
    // Depth along the view, 10 down to the floor, not the straight distance of about 10.25 to (1,
    // 0, 2).
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
}

TEST_F(WorldTest, RaycastFindsTheNearestBoxOnShownObjectsTurnedAndScaled) {
    SceneObject& low = scene.CreateObject("Low");
    low.AddComponent<BoxCollider>();
    SceneObject& high = scene.CreateObject("High");
    high.SetLocalPosition({0.9f, 3, 0});
    high.SetLocalRotation(Quaternion::AngleAxis(45, {0, 1, 0}));
    high.SetLocalScale({2, 1, 1});
    high.AddComponent<BoxCollider>();
    // x = 0.9 misses an unturned unit box at the origin's height but meets the turned, widened one.
    const Ray ray{{0.9f, 10, 0}, {0, -1, 0}};
    auto hit = Raycast(scene, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), "High");
    // High is centred at y = 3 and its height stays 1, so its top lies at 3.5: 10 - 3.5 = 6.5.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-4f);
    EXPECT_FALSE(Raycast(scene, ray, 6.0f)) << "beyond the maximum distance";
    high.SetActive(false);
    EXPECT_FALSE(Raycast(scene, ray)) << "the low box is narrower than x = 0.9";
    // Low is still hit at x = 0, so the miss above comes from its width, not from a missing
    // collider.
    EXPECT_EQ(Raycast(scene, {{0, 10, 0}, {0, -1, 0}})->collider->Owner().Name(), "Low");
}

TEST(MeshRenderer, FirstSlotIsTheMaterialAndEmptySlotsStayEmpty) {
    testutil::ScratchRunner runner;
    auto& renderer = runner.GetScene().CreateObject("Die").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.GetMaterial(), nullptr);
    auto normal = std::make_shared<Material>(Material{"Normal", WHITE, ""});
    renderer.SetMaterial(normal);
    EXPECT_EQ(renderer.GetMaterials().size(), 1u);
    renderer.SetMaterials({nullptr, normal});
    EXPECT_EQ(renderer.GetMaterial(), nullptr);
    renderer.SetMaterial(normal);
    // SetMaterial replaces slot 0 alone: {null, normal} becomes {normal, normal}.
    EXPECT_EQ(renderer.GetMaterials(), (std::vector<std::shared_ptr<Material>>{normal, normal}));
}

} // namespace
