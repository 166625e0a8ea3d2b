// Making the scratch folder (a unique name, private to this user) under the temp folder and removing it.
#include "app/ScratchFolder.h"

#include "app/CommandError.h"
#include "engine/services/files/UniqueFolder.h"

#include <string>
#include <utility>

namespace SixDiceApp {

ScratchFolder::ScratchFolder() {
    const std::filesystem::path pattern = std::filesystem::temp_directory_path() / "sixdice_run_XXXXXX";
    engine::MadeFolder made = engine::MakeUniqueFolder(pattern);
    if (!made.problem.empty()) {
        throw CommandError("cannot make a scratch folder under " + pattern.string() + ": " + made.problem);
    }
    path_ = std::move(made.path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace SixDiceApp
