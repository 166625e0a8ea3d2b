// The six face pictures side by side in one texture, so that every visible face of every die goes to
// the renderer in a single geometry call. Texel for texel the pictures' own: a face samples the same
// texels from the atlas as it would from its picture.
#pragma once

#include "engine/core/Vector.h"

#include <SDL.h>

#include <array>

namespace engine {
class Resources;
} // namespace engine

namespace engine::sdl2 {

class TextureCache;

class FaceAtlas {
public:
    explicit FaceAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    FaceAtlas(const FaceAtlas&) = delete;
    FaceAtlas& operator=(const FaceAtlas&) = delete;
    ~FaceAtlas();

    // The atlas, made from "UI/Dice/dice_1".."dice_6" the first time it is asked for (a missing picture
    // leaves its face white); nullptr when the renderer cannot make it.
    SDL_Texture* Get(Resources& resources, TextureCache& pictures);
    // Where the point (u, v) (0..1 across the picture) of face `value`'s picture lies in the atlas.
    SDL_FPoint Coordinate(int value, float u, float v) const;

private:
    struct Tile {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    void Build(Resources& resources, TextureCache& pictures);

    SDL_Renderer* renderer_;
    SDL_Texture* atlas_ = nullptr;
    bool built_ = false;
    Vec2 size_;
    std::array<Tile, 6> tiles_{};
};

} // namespace engine::sdl2
