// Projected die faces as textured triangle grids, and the spots beneath the dice.
#include "platform/sdl2/DicePainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "platform/sdl2/DieGeometry.h"
#include "platform/sdl2/ScreenMapping.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

constexpr Vec3 TOWARD_LIGHT{-0.35f, 1.0f, -0.55f};
constexpr int SIDE = FACE_GRID + 1;

const SceneObject& MeshObject(const MeshRenderer& renderer) {
    return renderer.Owner();
}

// The whole pixels the viewport touches, as the UI clips its canvas.
SDL_Rect ViewportClip(const Viewport& viewport, Vec2 screenSize) {
    const PixelRect area = ToPixelRect(viewport.origin, viewport.origin + viewport.size, screenSize.y);
    return {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(std::ceil(area.w)),
            static_cast<int>(std::ceil(area.h))};
}

} // namespace

DicePainter::DicePainter(SDL_Renderer* renderer, TextureCache& pictures)
    : renderer_(renderer), pictures_(pictures), spots_(renderer), atlas_(renderer) {}

void DicePainter::Draw(Engine& engine, Vec2 screenSize) {
    const Camera* camera = Camera::Main(engine.GetScene());
    if (!camera) {
        return;
    }
    // The camera's picture is the board's letterbox: nothing of the tray spills onto the bars.
    SDL_Rect outerClip{};
    const bool outerClipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &outerClip);
    const SDL_Rect viewport = ViewportClip(camera->ViewportOn(screenSize), screenSize);
    SDL_RenderSetClipRect(renderer_, &viewport);
    DrawTray(engine, *camera, screenSize);
    SDL_RenderSetClipRect(renderer_, outerClipped ? &outerClip : nullptr);
}

void DicePainter::DrawTray(Engine& engine, const Camera& camera, Vec2 screenSize) {
    CollectDice(engine.GetScene(), camera.Owner().WorldPosition());
    for (std::size_t i = 0; i < dice_.size(); ++i) {
        const MeshRenderer& die = *dice_[i].renderer;
        const auto material = die.GetMaterial();
        spots_.Draw(i, SpotUnder(MeshObject(die), material.get(), camera, screenSize, TOWARD_LIGHT),
                    screenSize);
    }
    SDL_Texture* atlas = atlas_.Get(engine.GetResources(), pictures_);
    if (!atlas) {
        return;
    }
    vertices_.clear();
    indices_.clear();
    for (const Placed& die : dice_) {
        AddFaces(die, camera, screenSize);
    }
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, atlas, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
}

// The shown dice, far to near; the list keeps its room from frame to frame.
void DicePainter::CollectDice(const Scene& scene, Vec3 eye) {
    dice_.clear();
    scene.VisitUntil(
        [&](const SceneObject& object) {
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&object.ComponentAt(i))) {
                    dice_.push_back({renderer, (object.TransformPoint({}) - eye).Length()});
                }
            }
            return false;
        },
        false);
    std::sort(dice_.begin(), dice_.end(),
              [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
}

void DicePainter::AddFaces(const Placed& die, const Camera& camera, Vec2 screenSize) {
    const auto material = die.renderer->GetMaterial();
    const Color tint = material ? material->color : WHITE;
    const VisibleFaces visible = ProjectDie(MeshObject(*die.renderer), camera, screenSize, TOWARD_LIGHT);
    for (std::size_t f = 0; f < visible.count; ++f) {
        const ScreenFace& face = visible.faces[f];
        const SDL_Color color{ColorByte(tint.r * face.light), ColorByte(tint.g * face.light),
                              ColorByte(tint.b * face.light), ColorByte(tint.a)};
        const int first = static_cast<int>(vertices_.size());
        for (int i = 0; i < SIDE * SIDE; ++i) {
            const float u = static_cast<float>(i % SIDE) / FACE_GRID;
            const float v = static_cast<float>(i / SIDE) / FACE_GRID;
            const Vec2 point = face.points[static_cast<std::size_t>(i)];
            vertices_.push_back({{point.x, point.y}, color, atlas_.Coordinate(face.value, u, v)});
        }
        for (int row = 0; row < FACE_GRID; ++row) {
            for (int column = 0; column < FACE_GRID; ++column) {
                const int corner = first + row * SIDE + column;
                for (const int offset : {0, 1, SIDE + 1, 0, SIDE + 1, SIDE}) {
                    indices_.push_back(corner + offset);
                }
            }
        }
    }
}

} // namespace engine::sdl2
