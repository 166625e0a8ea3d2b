// Unique folders with mkdtemp(), which picks the name and creates the folder (mode 0700) in one step,
// so no other process can take the name between the two.
#include "engine/services/files/UniqueFolder.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>

namespace engine {

MadeFolder MakeUniqueFolder(const std::filesystem::path& pattern) {
    std::string name = pattern.string();
    if (::mkdtemp(name.data()) == nullptr) {
        return {{}, std::strerror(errno)};
    }
    return {name, {}};
}

} // namespace engine
