// Where the game keeps its files: an override (e.g. --data-dir), else the per-user data folder
// ($XDG_DATA_HOME/SixDice, else ~/.local/share/SixDice, else ./SixDice-data).
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

inline constexpr std::string_view APP_FOLDER_NAME = "SixDice";

// From the given environment values (empty when unset).
std::filesystem::path DefaultDataFolder(std::string_view xdgDataHome, std::string_view home);
// From the process environment.
std::filesystem::path DefaultDataFolder();

} // namespace engine
