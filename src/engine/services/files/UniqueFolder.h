// A new folder with a name no one else has, readable only by this user: for the scratch data of one
// command run.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct MadeFolder {
    std::filesystem::path path; // empty when it could not be made
    std::string problem;        // why not; empty when made
};

// Makes the folder `pattern`, whose name ends in "XXXXXX": those six letters become random ones.
MadeFolder MakeUniqueFolder(const std::filesystem::path& pattern);

} // namespace engine
