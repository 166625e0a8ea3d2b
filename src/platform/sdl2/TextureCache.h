// Pictures as renderer textures, decoded once per file with SDL_image. A picture that cannot be
// decoded is logged once and drawn as nothing.
#pragma once

#include "engine/core/Vector.h"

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
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    LoadedPicture Get(const Texture& picture);
    LoadedPicture Get(const std::filesystem::path& file);

private:
    SDL_Renderer* renderer_;
    Log& log_;
    std::map<std::filesystem::path, LoadedPicture> loaded_;
};

} // namespace engine::sdl2
