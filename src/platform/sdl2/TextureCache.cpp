// Decoding picture files into textures.
#include "platform/sdl2/TextureCache.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl2 {

namespace {

// Below this fraction of its size a picture is drawn from a shrunk copy.
constexpr float SHRINK_BELOW = 0.8f;

SDL_Texture* Shrink(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) {
    SDL_Texture* shrunk =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!shrunk) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, shrunk);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE); // copy the alpha too
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(shrunk, SDL_BLENDMODE_BLEND);
    return shrunk;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [file, picture] : loaded_) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
        }
    }
    for (auto& [key, picture] : shrunk_) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
        }
    }
}

LoadedPicture TextureCache::Sized(const Texture& picture, int width, int height) {
    const LoadedPicture whole = Get(picture);
    const bool shrinks = whole.texture && width > 0 && height > 0 &&
                         static_cast<float>(width) < whole.size.x * SHRINK_BELOW &&
                         static_cast<float>(height) < whole.size.y * SHRINK_BELOW;
    if (!shrinks) {
        return whole;
    }
    const auto key = std::make_tuple(picture.file, width, height);
    if (const auto found = shrunk_.find(key); found != shrunk_.end()) {
        return found->second;
    }
    SDL_Texture* shrunk = Shrink(renderer_, whole.texture, width, height);
    const LoadedPicture sized =
        shrunk ? LoadedPicture{shrunk, {static_cast<float>(width), static_cast<float>(height)}} : whole;
    shrunk_.emplace(key, sized);
    return sized;
}

LoadedPicture TextureCache::Get(const Texture& picture) {
    return Get(picture.file);
}

LoadedPicture TextureCache::Get(const std::filesystem::path& file) {
    if (const auto found = loaded_.find(file); found != loaded_.end()) {
        return found->second;
    }
    LoadedPicture picture;
    picture.texture = IMG_LoadTexture(renderer_, file.c_str());
    if (picture.texture) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(picture.texture, nullptr, nullptr, &width, &height);
        picture.size = {static_cast<float>(width), static_cast<float>(height)};
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    } else {
        log_.Warning("Cannot decode the picture " + file.string() + ": " + IMG_GetError());
    }
    loaded_.emplace(file, picture);
    return picture;
}

} // namespace engine::sdl2
