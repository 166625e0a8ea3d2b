// The picture files a scene's images will be drawn from, shown or hidden, so that they can be decoded
// before they first show.
#pragma once

#include "engine/core/Vector.h"

#include <filesystem>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

namespace engine::sdl2 {

class TextureCache;

// Each file once. A whole picture's file is the copy chosen for the size its rectangle has on a
// `screenSize` screen; a 9-sliced picture's is the picture itself.
std::vector<std::filesystem::path> PicturesAhead(const Scene& scene, Vec2 screenSize, TextureCache& pictures);

} // namespace engine::sdl2
