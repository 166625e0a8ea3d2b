// A private, empty folder for one command run (the headless game's data folder), removed at the end.
#pragma once

#include <filesystem>

namespace SixDiceApp {

class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace SixDiceApp
