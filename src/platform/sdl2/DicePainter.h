// Draws the 3D tray: every shown mesh renderer as a die through the main camera, with SDL_RenderGeometry.
// Soft shadows (or the material's glow) go on the table first, then the dice from far to near, since
// the renderer has no depth buffer; within one die only front faces are drawn.
#pragma once

#include "engine/core/Vector.h"

#include <array>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
} // namespace engine

namespace engine::sdl2 {

class TextureCache;

class DicePainter {
public:
    DicePainter(SDL_Renderer* renderer, TextureCache& pictures);
    DicePainter(const DicePainter&) = delete;
    DicePainter& operator=(const DicePainter&) = delete;
    ~DicePainter();

    void Draw(Engine& engine, Vec2 screenSize);

private:
    struct Placed {
        const MeshRenderer* renderer;
        float distance;
    };

    void DrawGroundSpot(const Placed& die, const Camera& camera, Vec2 screenSize);
    void DrawDie(Engine& engine, const Placed& die, const Camera& camera, Vec2 screenSize);

    SDL_Renderer* renderer_;
    TextureCache& pictures_;
    SDL_Texture* spot_ = nullptr; // a round soft-edged spot, tinted for shadows and glows
    std::vector<Placed> dice_;
};

} // namespace engine::sdl2
