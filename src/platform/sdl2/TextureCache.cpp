// Decoding picture files into textures.
#include "platform/sdl2/TextureCache.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine::sdl2 {

namespace {

// Below this fraction of its size a picture is drawn from a shrunk copy.
constexpr float SHRINK_BELOW = 0.8f;
// Sizes kept per picture: enough for the sizes one frame draws it at, few enough that resizing the
// window does not pile up full-screen textures.
constexpr std::size_t SIZES_KEPT_PER_PICTURE = 4;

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

// Whether no pixel of the decoded picture lets anything beneath show through (a palette is taken as
// possibly transparent).
bool AllOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->palette) {
        return false;
    }
    if (format->Amask == 0) {
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    bool opaque = true;
    const auto* rows = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; opaque && y < surface->h; ++y) {
        const Uint8* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; opaque && x < surface->w; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * format->BytesPerPixel,
                       format->BytesPerPixel);
            opaque = (pixel & format->Amask) == format->Amask;
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return opaque;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [file, picture] : loaded_) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
        }
    }
    for (auto& [file, copies] : shrunk_) {
        for (const ShrunkCopy& copy : copies) {
            SDL_DestroyTexture(copy.texture);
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
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    std::deque<ShrunkCopy>& copies = shrunk_[picture.file];
    const auto found = std::find_if(copies.begin(), copies.end(), [&](const ShrunkCopy& copy) {
        return copy.width == width && copy.height == height;
    });
    if (found != copies.end()) {
        const ShrunkCopy copy = *found;
        copies.erase(found);
        copies.push_back(copy); // most recently used last
        return {copy.texture, size};
    }
    SDL_Texture* shrunk = Shrink(renderer_, whole.texture, width, height);
    if (!shrunk) {
        return whole;
    }
    if (copies.size() >= SIZES_KEPT_PER_PICTURE) {
        SDL_DestroyTexture(copies.front().texture);
        copies.pop_front();
    }
    copies.push_back({width, height, shrunk});
    return {shrunk, size};
}

LoadedPicture TextureCache::Get(const Texture& picture) {
    return Get(picture.file);
}

LoadedPicture TextureCache::Get(const std::filesystem::path& file) {
    if (const auto found = loaded_.find(file); found != loaded_.end()) {
        return found->second;
    }
    LoadedPicture picture;
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        picture.opaque = AllOpaque(surface);
        picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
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
