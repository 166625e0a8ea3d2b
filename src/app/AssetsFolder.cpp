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
    const std::array<std::filesystem::path, 2> candidates = {
        SIXDICE_SOURCE_ASSETS,
        exeFolder.empty() ? std::filesystem::path() : exeFolder / ".." / "share" / "sixdice" / "assets"};
    for (const std::filesystem::path& folder : candidates) {
        if (HoldsGameScene(folder)) {
            return folder.lexically_normal();
        }
    }
    return {};
}

} // namespace SixDiceApp
