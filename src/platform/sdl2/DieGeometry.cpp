// Face table, projection of a die's corners, culling and lighting.
#include "platform/sdl2/DieGeometry.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"

#include <algorithm>

namespace engine::sdl2 {
namespace {

// Turns a die's placement in the world into lit grids of screen points, and flat ground squares
// into quads. For each entry of the face table, the projection places the face, drops it if it
// looks away from the eye, then lights it and projects its grid. Nothing is kept between calls
// except the constant table.
constexpr float AMBIENT = 0.62f;
constexpr float DIFFUSE = 0.38f;

Vec2 ToPixels(const Camera& camera, Vec2 screenSize, Vec3 world) {
    const Vec3 screen = camera.WorldToScreenPoint(world, screenSize);
    // The camera's y grows upwards and SDL's downwards: on a 1920 pixel high screen, 1900 becomes
    // 20.
    return {screen.x, screenSize.y - screen.y};
}

} // namespace

const std::array<FaceSpec, 6>& DieFaces() {
    // Each normal and up must be perpendicular unit vectors, because their cross product gives the
    // face's third axis.
    static const std::array<FaceSpec, 6> faces{{
        {1, {0, 0, 1}, {0, 1, 0}},
        {2, {1, 0, 0}, {0, 1, 0}},
        {3, {0, 1, 0}, {0, 0, 1}},
        {4, {0, -1, 0}, {0, 0, -1}},
        {5, {-1, 0, 0}, {0, 1, 0}},
        {6, {0, 0, -1}, {0, 1, 0}},
    }};
    return faces;
}

VisibleFaces ProjectDie(const SceneObject& mesh, const Camera& camera, Vec2 screenSize, Vec3 towardLight,
                        const Quaternion& turn) {
    VisibleFaces visible;
    const Vec3 eye = camera.Owner().WorldPosition();
    const Vec3 center = mesh.TransformPoint({});
    const Vec3 light = towardLight.Normalized();
    const bool turned = !(turn == Quaternion::Identity());
    // The die's own placement untouched unless turned, so that a die at rest keeps its exact pixels.
    const auto place = [&](Vec3 local) {
        const Vec3 world = mesh.TransformPoint(local);
        // The mesh's current rotation is already in the world point, so turn comes on top of it,
        // about a centre that stays put.
        return turned ? center + turn.Rotate(world - center) : world;
    };
    for (const FaceSpec& face : DieFaces()) {
        const Vec3 faceCenter = place(face.normal * 0.5f);
        const Vec3 outwards = (faceCenter - center).Normalized();
        // Uses the line from the face to the eye, as perspective requires. With an unrotated unit
        // die at the origin and the eye at (0, 0, 3), +Z gives 2.5 and stays, while +X gives -0.5
        // and goes.
        if (Vec3::Dot(outwards, eye - faceCenter) <= 0.0f) {
            continue; // a back face
        }
        // Seen from outside, the picture's right is normal × up in these left-handed axes.
        const Vec3 right = Vec3::Cross(face.normal, face.up);
        // Two opposite faces cannot both pass the test above, so the three slots suffice.
        ScreenFace& out = visible.faces[visible.count++];
        out.value = face.value;
        out.light = AMBIENT + DIFFUSE * std::max(0.0f, Vec3::Dot(outwards, light));
        for (int row = 0; row <= FACE_GRID; ++row) {
            for (int column = 0; column <= FACE_GRID; ++column) {
                const float u = static_cast<float>(column) / FACE_GRID - 0.5f;
                const float v = 0.5f - static_cast<float>(row) / FACE_GRID;
                const Vec3 local = face.normal * 0.5f + right * u + face.up * v;
                // Row 1, column 2 has u = 0 and v = 0.25 and lands at index 7;
                // DicePainter::AddFaces relies on this row-by-row order.
                out.points[static_cast<std::size_t>(row * (FACE_GRID + 1) + column)] =
                    ToPixels(camera, screenSize, place(local));
            }
        }
    }
    return visible;
}

std::array<Vec2, 4> ProjectGroundSquare(const Camera& camera, Vec2 screenSize, Vec3 center, float halfSize) {
    // The corners run around the edge, so neighbours in the array share a side.
    return {ToPixels(camera, screenSize, center + Vec3{-halfSize, 0, halfSize}),
            ToPixels(camera, screenSize, center + Vec3{halfSize, 0, halfSize}),
            ToPixels(camera, screenSize, center + Vec3{halfSize, 0, -halfSize}),
            ToPixels(camera, screenSize, center + Vec3{-halfSize, 0, -halfSize})};
}

} // namespace engine::sdl2
