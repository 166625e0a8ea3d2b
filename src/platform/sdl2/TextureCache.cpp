// Decoding picture files into textures.
#include "platform/sdl2/TextureCache.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl2 {

TextureCache::~TextureCache() {
    for (auto& [file, picture] : loaded_) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
        }
    }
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
