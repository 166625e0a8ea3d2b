// Die faces through a camera: the face table, back-face culling, and where the faces land on screen.
#include "platform/sdl2/DieGeometry.h"

#include "ScratchRunner.h"
#include "engine/world/Camera.h"

#include <gtest/gtest.h>

#include <set>

namespace engine::sdl2 {
namespace {

constexpr Vec2 SCREEN{1080, 1920};
constexpr Vec3 LIGHT{0, 1, 0};

class DieGeometryTest : public ::testing::Test {
protected:
    DieGeometryTest() {
        Scene& scene = runner_.GetScene();
        cameraObject_ = &scene.CreateObject("Camera", nullptr);
        camera_ = &cameraObject_->AddComponent<Camera>();
        die_ = &scene.CreateObject("Die", nullptr);
    }

    void LookFrom(Vec3 position, Vec3 eulerDegrees) {
        cameraObject_->SetLocalPosition(position);
        cameraObject_->SetLocalRotation(Quaternion::FromEuler(eulerDegrees));
    }

    std::set<int> VisibleValues() const {
        const VisibleFaces visible = ProjectDie(*die_, *camera_, SCREEN, LIGHT);
        std::set<int> values;
        for (std::size_t i = 0; i < visible.count; ++i) {
            values.insert(visible.faces[i].value);
        }
        return values;
    }

    testutil::ScratchRunner runner_;
    SceneObject* cameraObject_ = nullptr;
    Camera* camera_ = nullptr;
    SceneObject* die_ = nullptr;
};

TEST(DieFaces, FollowTheFaceTableAndOppositeFacesSumToSeven) {
    for (const FaceSpec& face : DieFaces()) {
        SCOPED_TRACE(face.value);
        const auto opposite = std::find_if(DieFaces().begin(), DieFaces().end(), [&](const FaceSpec& other) {
            return other.normal == -face.normal;
        });
        ASSERT_NE(opposite, DieFaces().end());
        EXPECT_EQ(face.value + opposite->value, 7);
        EXPECT_EQ(Vec3::Dot(face.normal, face.up), 0.0f);
    }
    EXPECT_EQ(DieFaces()[0].normal, (Vec3{0, 0, 1})); // 1 on +Z
    EXPECT_EQ(DieFaces()[2].normal, (Vec3{0, 1, 0})); // 3 on +Y
}

// Seen straight from above only the face that points up shows; it is the value the die reads.
TEST_F(DieGeometryTest, FromAboveOnlyTheUpFaceShowsCentredUnderTheCamera) {
    LookFrom({0, 10, 0}, {90, 0, 0});
    struct Case {
        int up;
        Vec3 euler;
    };
    const Case cases[] = {{3, {0, 0, 0}},  {4, {180, 0, 0}}, {1, {-90, 0, 0}},
                          {6, {90, 0, 0}}, {2, {0, 0, 90}},  {5, {0, 0, -90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        die_->SetLocalRotation(Quaternion::FromEuler(c.euler));
        EXPECT_EQ(VisibleValues(), std::set<int>{c.up});
        const VisibleFaces visible = ProjectDie(*die_, *camera_, SCREEN, LIGHT);
        const Vec2 middle = visible.faces[0].points[(FACE_GRID + 1) * (FACE_GRID + 1) / 2];
        EXPECT_NEAR(middle.x, SCREEN.x / 2, 0.5f);
        EXPECT_NEAR(middle.y, SCREEN.y / 2, 0.5f);
        EXPECT_NEAR(visible.faces[0].light, 1.0f, 1e-4f); // lit from straight above
    }
}

TEST_F(DieGeometryTest, ATiltedCameraSeesTheTopAndTheNearSideNeverTheirOpposites) {
    LookFrom({0, 21, -13}, {58, 0, 0});
    die_->SetLocalPosition({0, 0, -4.2f});
    EXPECT_EQ(VisibleValues(), (std::set<int>{3, 6})); // +Y up, -Z towards the camera
    die_->SetLocalPosition({-2.25f, 0, -4.2f});
    EXPECT_EQ(VisibleValues(), (std::set<int>{2, 3, 6})); // left of the camera: its +X side shows too
}

TEST_F(DieGeometryTest, PicturesAreNotMirroredSeenFromOutside) {
    LookFrom({0, 10, 0}, {90, 0, 0});
    for (const Vec3 euler : {Vec3{0, 0, 0}, Vec3{-90, 0, 0}, Vec3{0, 0, 90}, Vec3{0, 0, -90}}) {
        die_->SetLocalRotation(Quaternion::FromEuler(euler));
        const ScreenFace face = ProjectDie(*die_, *camera_, SCREEN, LIGHT).faces[0];
        // Top left, top right and bottom left corners wind clockwise on a y-down screen.
        const Vec2 a = face.points[0];
        const Vec2 b = face.points[FACE_GRID];
        const Vec2 c = face.points[FACE_GRID * (FACE_GRID + 1)];
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(cross, 0.0f) << "face " << face.value;
    }
}

} // namespace
} // namespace engine::sdl2
