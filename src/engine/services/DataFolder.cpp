// Per-user data folder resolution following the XDG base directory rules.
#include "engine/services/DataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataFolder(std::string_view xdgDataHome, std::string_view home) {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / APP_FOLDER_NAME;
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER_NAME;
    }
    return std::filesystem::path(std::string(APP_FOLDER_NAME) + "-data");
}

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return DefaultDataFolder(xdg ? xdg : "", home ? home : "");
}

} // namespace engine
