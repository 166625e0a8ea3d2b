// The main of a fuzz target built without libFuzzer: runs the target once over saved inputs, so that
// CI replays the committed corpus (seeds and past findings) on every run.
#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

namespace {

std::vector<std::filesystem::path> InputFiles(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named = argv[i];
        if (!std::filesystem::is_directory(named)) {
            files.push_back(named);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(named)) {
            if (entry.is_regular_file()) { // follows links, e.g. to a real asset
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Every file named and every file in every folder named, in order of their paths. A finding aborts, as
// it would under libFuzzer.
int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> files = InputFiles(argc, argv);
    if (files.empty()) {
        std::cerr << "usage: " << argv[0] << " FILE_OR_FOLDER...: replays the fuzz target over the inputs\n";
        return 2;
    }
    for (const std::filesystem::path& file : files) {
        std::cerr << "replaying " << file.string() << '\n';
        SixDiceGame::fuzz::Expect(std::filesystem::is_regular_file(file), "every input named is a file");
        const std::string input = SixDiceGame::fuzz::ReadBytes(file);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::cerr << files.size() << " inputs replayed\n";
    return 0;
}
