// Copying the face pictures into the atlas, and face coordinates in it.
#include "platform/sdl2/FaceAtlas.h"

#include "engine/services/Resources.h"
#include "platform/sdl2/TextureCache.h"

#include <algorithm>
#include <string>

namespace engine::sdl2 {
namespace {

constexpr int FACES = 6;
constexpr int RIM = 1; // texels of a picture's edge repeated around its tile

// A power of two: texel positions divided by it come back exact when SDL multiplies them out again.
int PowerOfTwoAtLeast(int value) {
    int power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

bool HasAlpha(SDL_Texture* texture) {
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return SDL_ISPIXELFORMAT_ALPHA(format);
}

// An unblended, unmodulated copy of `part` of `picture` into `place` of the current target, leaving the
// picture's own settings as they were for its other users.
void CopyExactly(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_Rect& part, const SDL_Rect& place) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    Uint8 alpha = 255;
    SDL_GetTextureBlendMode(picture, &blend);
    SDL_GetTextureColorMod(picture, &red, &green, &blue);
    SDL_GetTextureAlphaMod(picture, &alpha);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopy(renderer, picture, &part, &place);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetTextureColorMod(picture, red, green, blue);
    SDL_SetTextureAlphaMod(picture, alpha);
}

// The picture at (x, y) of the current target, with its edge texels once more just outside it where the
// target has room: a renderer that filters reads the face's own edge there, as it would clamped to the
// picture alone, never the next tile.
void CopyWithRim(SDL_Renderer* renderer, SDL_Texture* picture, int x, int y, int width, int height,
                 SDL_Point targetSize) {
    struct Span {
        int from;
        int length;
        int to;
    };
    const Span columns[3] = {{0, RIM, x - RIM}, {0, width, x}, {width - RIM, RIM, x + width}};
    const Span rows[3] = {{0, RIM, y - RIM}, {0, height, y}, {height - RIM, RIM, y + height}};
    for (const Span& column : columns) {
        for (const Span& row : rows) {
            const bool inside = column.to >= 0 && row.to >= 0 && column.to + column.length <= targetSize.x &&
                                row.to + row.length <= targetSize.y;
            if (inside) {
                CopyExactly(renderer, picture, {column.from, row.from, column.length, row.length},
                            {column.to, row.to, column.length, row.length});
            }
        }
    }
}

} // namespace

FaceAtlas::~FaceAtlas() {
    if (atlas_) {
        SDL_DestroyTexture(atlas_);
    }
}

SDL_Texture* FaceAtlas::Get(Resources& resources, TextureCache& pictures) {
    if (!built_) {
        built_ = true;
        Build(resources, pictures);
    }
    return atlas_;
}

SDL_FPoint FaceAtlas::Coordinate(int value, float u, float v) const {
    const Tile& tile = tiles_[static_cast<std::size_t>(std::clamp(value, 1, FACES) - 1)];
    // The texel SDL would pick in the picture itself, moved to the tile.
    const auto texelX = static_cast<float>(tile.x + static_cast<int>(u * static_cast<float>(tile.width)));
    const auto texelY = static_cast<float>(tile.y + static_cast<int>(v * static_cast<float>(tile.height)));
    return {texelX / size_.x, texelY / size_.y};
}

void FaceAtlas::Build(Resources& resources, TextureCache& pictures) {
    std::array<LoadedPicture, FACES> faces{};
    int cellWidth = 1;
    int cellHeight = 1;
    bool opaque = true;
    for (int value = 1; value <= FACES; ++value) {
        const auto picture = resources.LoadPicture("UI/Dice/dice_" + std::to_string(value));
        LoadedPicture& face = faces[static_cast<std::size_t>(value - 1)];
        face = picture ? pictures.Get(*picture) : LoadedPicture{};
        if (face.texture) {
            cellWidth = std::max(cellWidth, static_cast<int>(face.size.x));
            cellHeight = std::max(cellHeight, static_cast<int>(face.size.y));
            opaque = opaque && !HasAlpha(face.texture);
        }
    }
    // One row of tiles: the atlas's top and bottom are the pictures' own, and a power-of-two height
    // rarely leaves room below them.
    const int cell = cellWidth + 2 * RIM;
    const int width = PowerOfTwoAtLeast(cell * FACES);
    const int height = PowerOfTwoAtLeast(cellHeight);
    // Opaque pictures need no blending: what they cover is replaced whichever way.
    atlas_ = SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_TARGET, width, height);
    if (!atlas_) {
        return;
    }
    size_ = {static_cast<float>(width), static_cast<float>(height)};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Color ink{};
    SDL_GetRenderDrawColor(renderer_, &ink.r, &ink.g, &ink.b, &ink.a);
    SDL_SetRenderTarget(renderer_, atlas_);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255); // a missing picture's face stays white
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, ink.a);
    for (int i = 0; i < FACES; ++i) {
        const LoadedPicture& face = faces[static_cast<std::size_t>(i)];
        Tile& tile = tiles_[static_cast<std::size_t>(i)];
        tile = {i * cell + RIM, 0, 1, 1};
        if (face.texture) {
            tile.width = static_cast<int>(face.size.x);
            tile.height = static_cast<int>(face.size.y);
            CopyWithRim(renderer_, face.texture, tile.x, tile.y, tile.width, tile.height, {width, height});
        }
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(atlas_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

} // namespace engine::sdl2
