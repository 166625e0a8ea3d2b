// The visible faces of a die as screen quads: the face table (1 on +Z, 2 on +X, 3 on +Y, 4 on -Y,
// 5 on -X, 6 on -Z), perspective projection through the camera, back-face culling and a light factor.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "platform/sdl2/ScreenMapping.h"

#include <array>
#include <cstddef>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

namespace engine::sdl2 {

// How finely a face is cut into a grid, so that the picture follows the perspective.
inline constexpr int FACE_GRID = 4;

struct FaceSpec {
    int value;
    Vec3 normal; // local, outwards
    Vec3 up;     // local direction of the picture's top edge
};

// The six faces of the face table.
const std::array<FaceSpec, 6>& DieFaces();

struct ScreenFace {
    int value = 0;
    // Grid points, row by row from the picture's top left, in SDL pixels (origin top left).
    std::array<Vec2, (FACE_GRID + 1) * (FACE_GRID + 1)> points;
    float light = 1.0f; // 0..1, how much of the material colour the face shows
};

// A cube can show at most three faces at once.
struct VisibleFaces {
    std::array<ScreenFace, 3> faces;
    std::size_t count = 0;
};

// The faces of the unit cube of `mesh` (its local -0.5..0.5 box) that face the camera; `turn`, a world
// rotation about the die's centre, shows it in another orientation (a pose between two frames).
VisibleFaces ProjectDie(const SceneObject& mesh, const Camera& camera, Vec2 screenSize, Vec3 towardLight,
                        const Quaternion& turn = Quaternion::Identity());

// The quad of a flat square on the plane y = height (world), centred at `center`, for shadows and halos.
std::array<Vec2, 4> ProjectGroundSquare(const Camera& camera, Vec2 screenSize, Vec3 center, float halfSize);

} // namespace engine::sdl2
