// Making the scratch folder with mkdtemp (unique and private to this user) and removing it.
#include "app/ScratchFolder.h"

#include "app/CommandError.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <string>

namespace SixDiceApp {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixdice_run_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw CommandError("cannot make a scratch folder under " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace SixDiceApp
