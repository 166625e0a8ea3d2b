// Where the game's assets (scene file, materials, pictures, sounds) are, for every command and the window.
#pragma once

#include <filesystem>

namespace SixDiceApp {

// The first folder that holds the game scene: <executable dir>/../share/sixdice/assets of an installed
// game, then the source tree's assets/ this binary was built from (SIXDICE_SOURCE_ASSETS). Empty when
// neither does; commands let `--assets DIR` override the search.
std::filesystem::path FindAssetsFolder();

} // namespace SixDiceApp
