// Draws the 3D tray: every shown mesh renderer as a die through the main camera, inside its viewport. Soft
// shadows (or the material's glow) go on the table first, then the dice from far to near, since the renderer
// has no depth buffer; within one die only front faces are drawn. All faces of all dice go to SDL in one
// geometry call from buffers kept between frames, so that a steady frame allocates nothing.
#pragma once

#include "engine/core/Vector.h"
#include "platform/sdl2/FaceAtlas.h"
#include "platform/sdl2/GroundSpots.h"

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

    void DrawTray(Engine& engine, const Camera& camera, Vec2 screenSize);
    void CollectDice(const Scene& scene, Vec3 eye);
    void AddFaces(const Placed& die, const Camera& camera, Vec2 screenSize);

    SDL_Renderer* renderer_;
    TextureCache& pictures_;
    GroundSpots spots_;
    FaceAtlas atlas_;
    std::vector<Placed> dice_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine::sdl2
