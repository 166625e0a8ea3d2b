// Where the spots fall, and their pictures kept per slot between frames.
#include "platform/sdl2/GroundSpots.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Resources.h"
#include "platform/sdl2/DieGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// Turns a die's place, size and material into a projected quad with a colour, then keeps a white
// picture of that quad per slot and tints it at the copy to the screen. Draw compares the slot's
// key with the one the spot gives now and calls Prepare when they differ, so an unchanged spot
// costs one copy. Prepare renders the quad into the slot's texture and lets ChangedPart read it
// back to narrow the later copies. The textures belong to GroundSpots while the renderer is
// borrowed, so the renderer has to outlive it.
constexpr int SPOT_SIZE = 128;
constexpr float SHADOW_ALPHA = 0.42f;
constexpr float SHADOW_SPREAD = 0.78f; // half-size of the shadow, in die sizes
constexpr float GLOW_SPREAD = 1.05f;
constexpr float SHADOW_SHIFT = 0.12f; // away from the light, in die sizes
constexpr SDL_Color OPAQUE_WHITE{255, 255, 255, 255};

// The die's size along world x (its mesh's scale), for spots of the right size.
float DieSize(const SceneObject& mesh) {
    // The difference of two transformed points drops the mesh's position, and its length drops the
    // rotation: a mesh scaled by 2 along x gives 2 however the die is turned.
    return (mesh.TransformPoint({0.5f, 0.0f, 0.0f}) - mesh.TransformPoint({-0.5f, 0.0f, 0.0f})).Length();
}

// Positions are relative to `origin` because the target is the slot's own picture, whose top left
// stands for the top left of the spot's bounds.
SDL_Vertex Vertex(Vec2 point, Vec2 origin, float u, float v) {
    return {{point.x - origin.x, point.y - origin.y}, OPAQUE_WHITE, {u, v}};
}

} // namespace

GroundSpot SpotUnder(const SceneObject& mesh, const Material* material, const Camera& camera, Vec2 screenSize,
                     Vec3 towardLight) {
    const float size = DieSize(mesh);
    const bool glows = material && material->glow.a > 0.0f;
    Vec3 center = mesh.TransformPoint({});
    // Lowered along the world's y, not the die's own, so the spot stays below the die whichever
    // face is up: a size of 2 puts it 1 under the centre.
    center.y -= size * 0.5f;
    if (!glows) {
        // The light's height is left out so that the shadow slides along the ground. With size 2
        // and towardLight.x 0.5 it moves 2 * 0.12 * 0.5 = 0.12 towards negative x; a halo stays
        // centred.
        center = center - Vec3{towardLight.x, 0.0f, towardLight.z} * (size * SHADOW_SHIFT);
    }
    GroundSpot spot;
    spot.corners =
        ProjectGroundSquare(camera, screenSize, center, size * (glows ? GLOW_SPREAD : SHADOW_SPREAD));
    // `glows` is true only with a material present, so the glow branch may dereference it.
    spot.color = glows ? SDL_Color{ColorByte(material->glow.r), ColorByte(material->glow.g),
                                   ColorByte(material->glow.b), ColorByte(material->glow.a)}
                       : SDL_Color{40, 20, 8, ColorByte(SHADOW_ALPHA)};
    spot.additive = glows;
    return spot;
}

SDL_Rect SpotBounds(const std::array<Vec2, 4>& corners, Vec2 screenSize) {
    // SDL truncates vertex positions and samples pixel centres from the lowest to below the highest.
    int left = static_cast<int>(corners[0].x);
    int right = left;
    int top = static_cast<int>(corners[0].y);
    int bottom = top;
    for (const Vec2 corner : corners) {
        // Corners at 10.7 and 20.2 count as 10 and 20: a width of 10, covering pixels 10 to 19.
        left = std::min(left, static_cast<int>(corner.x));
        right = std::max(right, static_cast<int>(corner.x));
        top = std::min(top, static_cast<int>(corner.y));
        bottom = std::max(bottom, static_cast<int>(corner.y));
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, static_cast<int>(screenSize.x));
    bottom = std::min(bottom, static_cast<int>(screenSize.y));
    // A quad wholly off one side ends up with its limits crossed: x from -50 to -10 gives left 0
    // and right -10. The width then becomes 0 instead of negative, which Prepare takes as nothing
    // to draw.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

SDL_Texture* MakeSpotTexture(SDL_Renderer* renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, SPOT_SIZE, SPOT_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float half = SPOT_SIZE * 0.5f;
    for (int y = 0; y < SPOT_SIZE; ++y) {
        for (int x = 0; x < SPOT_SIZE; ++x) {
            // Measured from pixel centres so that the spot is symmetric: x 63 and x 64 lie equally
            // far from the middle at 64.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // A smoothstep curve, level at both ends, so neither the centre nor the rim shows an
            // edge: fade 0.5 gives 127.5, rounded to 128, and beyond the rim fade is 0.
            const auto alpha = static_cast<Uint32>(std::lround(255.0f * fade * fade * (3.0f - 2.0f * fade)));
            // The pitch counts bytes and may exceed the row's width, hence the division by 4 for
            // an index in pixels.
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not the texture
    // was made.
    SDL_FreeSurface(surface);
    return texture;
}

GroundSpots::GroundSpots(SDL_Renderer* renderer) : renderer_(renderer), spot_(MakeSpotTexture(renderer)) {
    if (spot_) {
        SDL_SetTextureBlendMode(spot_, SDL_BLENDMODE_NONE); // copied as it is into a slot's picture
    }
}

GroundSpots::~GroundSpots() {
    for (const Slot& slot : slots_) {
        if (slot.texture) {
            SDL_DestroyTexture(slot.texture);
        }
    }
    if (spot_) {
        SDL_DestroyTexture(spot_);
    }
}

void GroundSpots::Draw(std::size_t slot, const GroundSpot& spot, Vec2 screenSize) {
    if (!spot_) {
        return;
    }
    if (slot >= slots_.size()) {
        slots_.resize(slot + 1);
    }
    // Taken after the resize, which may move the slots and would leave an earlier reference
    // dangling.
    Slot& kept = slots_[slot];
    // `drawn` is false for a new slot and after a texture could not be created, so that case is
    // tried again on the next call.
    if (!kept.drawn || !(kept.key == KeyOf(spot, screenSize))) {
        Prepare(kept, spot, screenSize);
    }
    if (kept.drawn && kept.shown.w > 0 && kept.shown.h > 0) {
        // From screen to picture coordinates: bounds starting at x 100 and a shown part at x 110
        // read from x 10.
        const SDL_Rect source{kept.shown.x - kept.bounds.x, kept.shown.y - kept.bounds.y, kept.shown.w,
                              kept.shown.h};
        SDL_RenderCopy(renderer_, kept.texture, &source, &kept.shown);
    }
}

bool GroundSpots::Key::operator==(const Key& other) const {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].x != other.corners[i].x || corners[i].y != other.corners[i].y) {
            return false;
        }
    }
    return screen.x == other.screen.x && screen.y == other.screen.y && color.r == other.color.r &&
           color.g == other.color.g && color.b == other.color.b && color.a == other.color.a &&
           additive == other.additive;
}

GroundSpots::Key GroundSpots::KeyOf(const GroundSpot& spot, Vec2 screenSize) {
    Key key;
    key.screen = {static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
    for (std::size_t i = 0; i < spot.corners.size(); ++i) {
        // A corner moving from 100.2 to 100.9 leaves the key as it was; at 101.0 the picture is
        // made anew.
        key.corners[i] = {static_cast<int>(spot.corners[i].x), static_cast<int>(spot.corners[i].y)};
    }
    key.color = spot.color;
    key.additive = spot.additive;
    return key;
}

// The slot's picture holds the spot texture as the rasteriser maps it onto the quad, white and
// unblended; the spot's colour and alpha go on at the copy, whose blending does the same sums as the
// rasteriser would have done on the screen.
void GroundSpots::Prepare(Slot& slot, const GroundSpot& spot, Vec2 screenSize) {
    // The key comes first because ChangedPart reads the spot's alpha from it.
    slot.key = KeyOf(spot, screenSize);
    slot.bounds = SpotBounds(spot.corners, screenSize);
    slot.shown = {};
    slot.drawn = false;
    if (slot.bounds.w <= 0 || slot.bounds.h <= 0) {
        slot.drawn = true; // nothing of it on the screen
        return;
    }
    // The texture only grows, so a spot whose size varies soon stops causing new ones: 60 by 40
    // followed by 50 by 50 gives 60 by 50. The bounds tell which part of it is in use.
    if (!slot.texture || slot.width < slot.bounds.w || slot.height < slot.bounds.h) {
        if (slot.texture) {
            SDL_DestroyTexture(slot.texture);
        }
        slot.width = std::max(slot.width, slot.bounds.w);
        slot.height = std::max(slot.height, slot.bounds.h);
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         slot.width, slot.height);
        if (!slot.texture) {
            // With the sizes back at zero, the next attempt asks for what the spot then needs, not
            // for the largest size so far.
            slot.width = slot.height = 0;
            return;
        }
    }
    // The caller's target and draw colour are saved, as the steps below change both in the middle
    // of a frame.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Color ink{};
    SDL_GetRenderDrawColor(renderer_, &ink.r, &ink.g, &ink.b, &ink.a);
    SDL_SetRenderTarget(renderer_, slot.texture);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, ink.a);
    const Vec2 origin{static_cast<float>(slot.bounds.x), static_cast<float>(slot.bounds.y)};
    const SDL_Vertex vertices[4] = {
        Vertex(spot.corners[0], origin, 0, 0), Vertex(spot.corners[1], origin, 1, 0),
        Vertex(spot.corners[2], origin, 1, 1), Vertex(spot.corners[3], origin, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, spot_, vertices, 4, indices, 6);
    // Must run before the target is restored, since it reads the pixels of the current target.
    slot.shown = ChangedPart(slot);
    SDL_SetRenderTarget(renderer_, previous);
    // Blend mode, colour and alpha stay with the texture, so Draw need not set them; a change in
    // any of them changes the key and leads back here.
    SDL_SetTextureBlendMode(slot.texture, spot.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(slot.texture, spot.color.r, spot.color.g, spot.color.b);
    SDL_SetTextureAlphaMod(slot.texture, spot.color.a);
    slot.drawn = true;
}

// The smallest rectangle of the slot's picture (the current target) outside which the copy leaves the
// screen as it is: texels whose alpha the spot's alpha scales down to nothing. The round spot misses
// the quad's corners, and its faint rim rounds away.
SDL_Rect GroundSpots::ChangedPart(const Slot& slot) {
    const int width = slot.bounds.w;
    const int height = slot.bounds.h;
    readBack_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const SDL_Rect area{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), width * 4) != 0) {
        // Without the read-back the whole bounds are copied: more pixels, the same picture.
        return slot.bounds;
    }
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Uint32 alpha = readBack_[static_cast<std::size_t>(y * width + x)] >> 24;
            // The product divided by 255 has to reach 1 to count: with a spot alpha of 100, a
            // texel alpha of 2 gives 200 and is left out, while 3 gives 300 and is kept.
            if (alpha * slot.key.color.a >= 255) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No texel counted. The empty rectangle makes Draw skip the copy, while the slot still counts
    // as drawn.
    if (right < left) {
        return {};
    }
    return {slot.bounds.x + left, slot.bounds.y + top, right - left + 1, bottom - top + 1};
}

} // namespace engine::sdl2
