// Draws the 3D tray: every shown mesh renderer as a die through the main camera, inside its viewport. Soft
// shadows (or the material's glow) go on the table first, then the dice from far to near, since the renderer
// has no depth buffer; within one die only front faces are drawn. All faces of all dice go to SDL in one
// geometry call from buffers kept between frames, so that a steady frame allocates nothing. A die that
// turned fast since the last frame is drawn as poses between its two orientations blended
// together (motion blur), unless the player asked for reduced motion.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "platform/sdl2/FaceAtlas.h"
#include "platform/sdl2/GroundSpots.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
class Scene;
} // namespace engine

namespace engine::sdl2 {

class TextureCache;

class DicePainter {
public:
    DicePainter(SDL_Renderer* renderer, TextureCache& pictures);

    void Draw(Engine& engine, Vec2 screenSize);

private:
    struct Placed {
        const MeshRenderer* renderer;
        float distance;
    };
    // A die's world orientation when it was last drawn.
    struct Seen {
        ObjectId mesh;
        Quaternion rotation;
    };

    void DrawTray(Engine& engine, const Camera& camera, Vec2 screenSize, bool blur);
    void CollectDice(const Scene& scene, Vec3 eye);
    // The die's poses from its last drawn orientation to this one; true when it took more than one.
    bool AddDie(const Placed& die, const Camera& camera, Vec2 screenSize, bool blur);
    void AddFaces(const Placed& die, const Camera& camera, Vec2 screenSize, const Quaternion& turn,
                  float alpha);
    const Quaternion* LastSeen(ObjectId mesh) const;

    SDL_Renderer* renderer_;
    TextureCache& pictures_;
    GroundSpots spots_;
    FaceAtlas atlas_;
    std::vector<Placed> dice_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Seen> seen_;    // at the last drawn frame
    std::vector<Seen> seenNow_; // this frame's, swapped in once drawn
    std::uint64_t drawnFrame_ = 0;
};

} // namespace engine::sdl2
