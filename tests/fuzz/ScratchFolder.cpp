// The per-process scratch folder of the fuzz targets.
#include "ScratchFolder.h"

#include "FuzzTarget.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace SixDiceGame::fuzz {
namespace {

// Keeps one folder per process, named by process id so that targets running side by side don't
// share files. FreshScratchFolder hands out the same path on every call but wipes it first, so
// files from an earlier call are gone.
class ProcessFolder {
public:
    ProcessFolder()
        : path_(std::filesystem::temp_directory_path() / ("sixdice-fuzz-" + std::to_string(getpid()))) {}
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;
    ~ProcessFolder() {
        // Without an error code remove_all can throw, and an exception leaving a destructor ends
        // the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Emptied() {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        return path_;
    }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& FreshScratchFolder() {
    static ProcessFolder folder;
    return folder.Emptied();
}

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only then still shows in good() below.
    out.close();
    Expect(out.good(), "the fuzz target can write its input to its scratch folder");
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace SixDiceGame::fuzz
