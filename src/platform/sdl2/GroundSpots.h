// The soft spots on the table under the dice: a shadow, or the halo of a glowing material. Each spot is
// drawn once through SDL's triangle rasteriser into a texture of its own and then copied unscaled every
// frame while its place and look stay, which is most frames: the dice turn in place.
#pragma once

#include "engine/core/Vector.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
struct Material;
} // namespace engine

namespace engine::sdl2 {

struct GroundSpot {
    std::array<Vec2, 4> corners; // the projected ground square, in SDL pixels
    SDL_Color color;
    bool additive = false; // a glow adds light; a shadow darkens by blending
};

// The spot under `mesh` (a die) seen through `camera`: a shadow cast away from the light, or, when the
// material glows, a larger halo in the glow's colour.
GroundSpot SpotUnder(const SceneObject& mesh, const Material* material, const Camera& camera, Vec2 screenSize,
                     Vec3 towardLight);

// The pixels SDL's rasteriser can cover for a quad with these corners (it drops their fractions), kept
// on the screen.
SDL_Rect SpotBounds(const std::array<Vec2, 4>& corners, Vec2 screenSize);

// White with alpha falling smoothly from the centre to nothing at the rim; the caller destroys it.
SDL_Texture* MakeSpotTexture(SDL_Renderer* renderer);

class GroundSpots {
public:
    explicit GroundSpots(SDL_Renderer* renderer);
    GroundSpots(const GroundSpots&) = delete;
    GroundSpots& operator=(const GroundSpots&) = delete;
    ~GroundSpots();

    // Draws `spot` as the `slot`-th spot of the frame; a slot keeps its picture until its spot changes.
    void Draw(std::size_t slot, const GroundSpot& spot, Vec2 screenSize);

private:
    // What SDL's rasteriser makes of a spot: it keeps only the whole pixels of the corners, so a die
    // turning in place (whose size wobbles in the last bits) keeps its picture. The screen's size
    // bounds the part drawn.
    struct Key {
        std::array<SDL_Point, 4> corners{};
        SDL_Point screen{};
        SDL_Color color{};
        bool additive = false;

        bool operator==(const Key& other) const;
    };
    struct Slot {
        Key key;
        SDL_Rect bounds{}; // on the screen; the picture's top left is its top left
        SDL_Rect shown{};  // the part of the bounds the spot changes, the rest being clear
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool drawn = false;
    };

    static Key KeyOf(const GroundSpot& spot, Vec2 screenSize);
    void Prepare(Slot& slot, const GroundSpot& spot, Vec2 screenSize);
    SDL_Rect ChangedPart(const Slot& slot);

    SDL_Renderer* renderer_;
    SDL_Texture* spot_;
    std::vector<Slot> slots_;
    std::vector<Uint32> readBack_;
};

} // namespace engine::sdl2
