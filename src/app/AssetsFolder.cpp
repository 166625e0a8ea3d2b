// Looking for the assets folder beside the build tree or the installed executable.
#include "app/AssetsFolder.h"

#include "game/scene/GameSceneFile.h"

#include <array>
#include <system_error>

namespace SixDiceApp {
namespace {

bool HoldsGameScene(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / SixDiceGame::GAME_SCENE_FILE, error);
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

} // namespace

std::filesystem::path FindAssetsFolder() {
    const std::filesystem::path exeFolder = ExecutableFolder();
    // An installed game takes its own copy first; a build-tree binary has none and takes the source tree's.
    const std::array<std::filesystem::path, 2> candidates = {
        exeFolder.empty() ? std::filesystem::path() : exeFolder / ".." / "share" / "sixdice" / "assets",
        SIXDICE_SOURCE_ASSETS};
    for (const std::filesystem::path& folder : candidates) {
        if (HoldsGameScene(folder)) {
            return folder.lexically_normal();
        }
    }
    return {};
}

} // namespace SixDiceApp
