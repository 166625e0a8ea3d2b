// Projected die faces as textured triangle grids, and the spots beneath the dice.
#include "platform/sdl2/DicePainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/core/Engine.h"
#include "engine/services/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "platform/sdl2/DieGeometry.h"
#include "platform/sdl2/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdl2 {
namespace {

constexpr int SPOT_SIZE = 128;
constexpr Vec3 TOWARD_LIGHT{-0.35f, 1.0f, -0.55f};
constexpr float SHADOW_ALPHA = 0.42f;
constexpr float SHADOW_SPREAD = 0.78f; // half-size of the shadow, in die sizes
constexpr float GLOW_SPREAD = 1.05f;
constexpr float SHADOW_SHIFT = 0.12f; // away from the light, in die sizes

// White with alpha falling smoothly from the centre to nothing at the rim.
SDL_Texture* MakeSpot(SDL_Renderer* renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, SPOT_SIZE, SPOT_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float half = SPOT_SIZE * 0.5f;
    for (int y = 0; y < SPOT_SIZE; ++y) {
        for (int x = 0; x < SPOT_SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const auto alpha = static_cast<Uint32>(std::lround(255.0f * fade * fade * (3.0f - 2.0f * fade)));
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

SDL_Vertex Vertex(Vec2 point, SDL_Color color, float u, float v) {
    return {{point.x, point.y}, color, {u, v}};
}

const SceneObject& MeshObject(const MeshRenderer& renderer) {
    return renderer.Owner();
}

// The die's size along world x (its mesh's scale), for spots of the right size.
float DieSize(const SceneObject& mesh) {
    return (mesh.TransformPoint({0.5f, 0.0f, 0.0f}) - mesh.TransformPoint({-0.5f, 0.0f, 0.0f})).Length();
}

} // namespace

DicePainter::DicePainter(SDL_Renderer* renderer, TextureCache& pictures)
    : renderer_(renderer), pictures_(pictures), spot_(MakeSpot(renderer)) {}

DicePainter::~DicePainter() {
    if (spot_) {
        SDL_DestroyTexture(spot_);
    }
}

void DicePainter::Draw(Engine& engine, Vec2 screenSize) {
    const Camera* camera = Camera::Main(engine.GetScene());
    if (!camera) {
        return;
    }
    const Vec3 eye = camera->Owner().WorldPosition();
    dice_.clear();
    for (const MeshRenderer* renderer : engine.GetScene().FindAll<MeshRenderer>()) {
        dice_.push_back({renderer, (MeshObject(*renderer).TransformPoint({}) - eye).Length()});
    }
    std::sort(dice_.begin(), dice_.end(),
              [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    for (const Placed& die : dice_) {
        DrawGroundSpot(die, *camera, screenSize);
    }
    for (const Placed& die : dice_) {
        DrawDie(engine, die, *camera, screenSize);
    }
}

void DicePainter::DrawGroundSpot(const Placed& die, const Camera& camera, Vec2 screenSize) {
    if (!spot_) {
        return;
    }
    const SceneObject& mesh = MeshObject(*die.renderer);
    const float size = DieSize(mesh);
    const auto material = die.renderer->GetMaterial();
    const bool glows = material && material->glow.a > 0.0f;
    Vec3 center = mesh.TransformPoint({});
    center.y -= size * 0.5f;
    if (!glows) {
        center = center - Vec3{TOWARD_LIGHT.x, 0.0f, TOWARD_LIGHT.z} * (size * SHADOW_SHIFT);
    }
    const auto corners =
        ProjectGroundSquare(camera, screenSize, center, size * (glows ? GLOW_SPREAD : SHADOW_SPREAD));
    const SDL_Color color = glows ? SDL_Color{ColorByte(material->glow.r), ColorByte(material->glow.g),
                                              ColorByte(material->glow.b), ColorByte(material->glow.a)}
                                  : SDL_Color{40, 20, 8, ColorByte(SHADOW_ALPHA)};
    const SDL_Vertex vertices[4] = {Vertex(corners[0], color, 0, 0), Vertex(corners[1], color, 1, 0),
                                    Vertex(corners[2], color, 1, 1), Vertex(corners[3], color, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(spot_, glows ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, spot_, vertices, 4, indices, 6);
}

void DicePainter::DrawDie(Engine& engine, const Placed& die, const Camera& camera, Vec2 screenSize) {
    const auto material = die.renderer->GetMaterial();
    const Color tint = material ? material->color : WHITE;
    const VisibleFaces visible = ProjectDie(MeshObject(*die.renderer), camera, screenSize, TOWARD_LIGHT);
    constexpr int SIDE = FACE_GRID + 1;
    std::array<SDL_Vertex, SIDE * SIDE> vertices{};
    std::array<int, FACE_GRID * FACE_GRID * 6> indices{};
    for (int row = 0, n = 0; row < FACE_GRID; ++row) {
        for (int column = 0; column < FACE_GRID; ++column) {
            const int corner = row * SIDE + column;
            for (const int offset : {0, 1, SIDE + 1, 0, SIDE + 1, SIDE}) {
                indices[static_cast<std::size_t>(n++)] = corner + offset;
            }
        }
    }
    for (std::size_t f = 0; f < visible.count; ++f) {
        const ScreenFace& face = visible.faces[f];
        const auto picture = engine.GetResources().LoadPicture("UI/Dice/dice_" + std::to_string(face.value));
        const LoadedPicture loaded = picture ? pictures_.Get(*picture) : LoadedPicture{};
        const SDL_Color color{ColorByte(tint.r * face.light), ColorByte(tint.g * face.light),
                              ColorByte(tint.b * face.light), ColorByte(tint.a)};
        for (int i = 0; i < SIDE * SIDE; ++i) {
            const float u = static_cast<float>(i % SIDE) / FACE_GRID;
            const float v = static_cast<float>(i / SIDE) / FACE_GRID;
            vertices[static_cast<std::size_t>(i)] =
                Vertex(face.points[static_cast<std::size_t>(i)], color, u, v);
        }
        SDL_RenderGeometry(renderer_, loaded.texture, vertices.data(), SIDE * SIDE, indices.data(),
                           static_cast<int>(indices.size()));
    }
}

} // namespace engine::sdl2
