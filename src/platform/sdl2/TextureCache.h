// Pictures as renderer textures, decoded once per file with SDL_image, and copies scaled down once to
// the size they are drawn at (a full-screen picture shrunk every frame is the software renderer's
// slowest job). A picture that cannot be decoded is logged once and drawn as nothing.
#pragma once

#include "engine/core/Vector.h"

#include <deque>
#include <filesystem>
#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Log;
struct Texture;
} // namespace engine

namespace engine::sdl2 {

struct LoadedPicture {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    bool opaque = false; // every pixel's alpha is full
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    LoadedPicture Get(const Texture& picture);
    LoadedPicture Get(const std::filesystem::path& file);
    // The picture at `width` x `height` pixels when that is well below its own size, else the picture.
    LoadedPicture Sized(const Texture& picture, int width, int height);
    // Whether the picture decodes and every pixel of it is fully opaque.
    bool IsOpaque(const Texture& picture) { return Get(picture).opaque; }

private:
    SDL_Renderer* renderer_;
    Log& log_;
    std::map<std::filesystem::path, LoadedPicture> loaded_;
    struct ShrunkCopy {
        int width;
        int height;
        SDL_Texture* texture;
    };
    std::map<std::filesystem::path, std::deque<ShrunkCopy>> shrunk_;
};

} // namespace engine::sdl2
