// Projected die faces as textured triangle grids, blurred while they turn fast, and the spots beneath
// the dice.
#include "platform/sdl2/DicePainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"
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
// Motion blur: at most this many poses a frame, one per this many degrees the die turned since the
// last frame; a slower die is drawn once, as it is. Each pose fills the die's pixels again and the
// software renderer's time goes by pixels filled: two poses, and only for the fast part of a roll where
// it strobes, keep a roll's CPU near what it was without blur.
constexpr int MOST_POSES = 2;
constexpr float DEGREES_PER_POSE = 40.0f;
constexpr float RADIANS_TO_DEGREES = 57.29578f;
// Written by the settings screen: 1 when the player wants no blur.
constexpr const char* REDUCE_MOTION_KEY = "SettingReduceMotion";

const SceneObject& MeshObject(const MeshRenderer& renderer) {
    return renderer.Owner();
}

int PosesBetween(const Quaternion& before, const Quaternion& now) {
    const float cosHalf = std::min(std::abs(Quaternion::Dot(before, now)), 1.0f);
    const float degrees = 2.0f * std::acos(cosHalf) * RADIANS_TO_DEGREES;
    return std::clamp(static_cast<int>(std::ceil(degrees / DEGREES_PER_POSE)), 1, MOST_POSES);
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
    // Only where the camera may show its picture: nothing of the tray spills onto the bars or the sheet.
    SDL_Rect outerClip{};
    const bool outerClipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &outerClip);
    const SDL_Rect viewport = ViewportClip(camera->ShownOn(screenSize), screenSize);
    SDL_RenderSetClipRect(renderer_, &viewport);
    // Blur needs the orientations of the frame just before; a frame drawn after a pause starts afresh.
    const std::uint64_t frame = engine.Time().frame;
    const bool blur = frame == drawnFrame_ + 1 && engine.GetSettings().GetInt(REDUCE_MOTION_KEY, 0) == 0;
    DrawTray(engine, *camera, screenSize, blur);
    SDL_RenderSetClipRect(renderer_, outerClipped ? &outerClip : nullptr);
    drawnFrame_ = frame;
}

void DicePainter::DrawTray(Engine& engine, const Camera& camera, Vec2 screenSize, bool blur) {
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
    seenNow_.clear();
    // Room for every die blurred at once, made the first time, so that a roll's first frames allocate
    // nothing either.
    const std::size_t mostFaces = dice_.size() * MOST_POSES * VisibleFaces{}.faces.size();
    vertices_.reserve(mostFaces * SIDE * SIDE);
    indices_.reserve(mostFaces * FACE_GRID * FACE_GRID * 6);
    bool blended = false;
    for (const Placed& die : dice_) {
        blended = AddDie(die, camera, screenSize, blur) || blended;
    }
    std::swap(seen_, seenNow_);
    if (indices_.empty()) {
        return;
    }
    // The poses of a blurred die are see-through; the opaque atlas draws unblended otherwise.
    SDL_BlendMode ownBlend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(atlas, &ownBlend);
    if (blended) {
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, atlas, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    SDL_SetTextureBlendMode(atlas, ownBlend);
}

const Quaternion* DicePainter::LastSeen(ObjectId mesh) const {
    const auto found =
        std::find_if(seen_.begin(), seen_.end(), [&](const Seen& seen) { return seen.mesh == mesh; });
    return found == seen_.end() ? nullptr : &found->rotation;
}

// Pose k of n (oldest first) is drawn at 1/k over those before it, so that where they overlap each
// counts the same: the eye sees the die's path through the frame, not two far-apart stills.
bool DicePainter::AddDie(const Placed& die, const Camera& camera, Vec2 screenSize, bool blur) {
    const SceneObject& mesh = MeshObject(*die.renderer);
    const Quaternion now = mesh.WorldRotation();
    seenNow_.push_back({mesh.Id(), now});
    const Quaternion* before = blur ? LastSeen(mesh.Id()) : nullptr;
    const int poses = before ? PosesBetween(*before, now) : 1;
    if (poses == 1) {
        AddFaces(die, camera, screenSize, Quaternion::Identity(), 1.0f);
        return false;
    }
    const Quaternion undoNow = now.Inverse();
    for (int pose = 1; pose <= poses; ++pose) {
        const float t = static_cast<float>(pose) / static_cast<float>(poses);
        AddFaces(die, camera, screenSize, Quaternion::Slerp(*before, now, t) * undoNow,
                 1.0f / static_cast<float>(pose));
    }
    return true;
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

void DicePainter::AddFaces(const Placed& die, const Camera& camera, Vec2 screenSize, const Quaternion& turn,
                           float alpha) {
    const auto material = die.renderer->GetMaterial();
    const Color tint = material ? material->color : WHITE;
    const VisibleFaces visible =
        ProjectDie(MeshObject(*die.renderer), camera, screenSize, TOWARD_LIGHT, turn);
    for (std::size_t f = 0; f < visible.count; ++f) {
        const ScreenFace& face = visible.faces[f];
        const SDL_Color color{ColorByte(tint.r * face.light), ColorByte(tint.g * face.light),
                              ColorByte(tint.b * face.light), ColorByte(tint.a * alpha)};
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
