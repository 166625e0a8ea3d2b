// Reads a file that came from outside (settings, ad settings, scene): only a regular file, and at most
// a cap of bytes, so that a FIFO cannot hang the game and /dev/zero cannot eat its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct RegularFileRead {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string content; // the whole file when status is Read
    std::string problem; // what went wrong, for a log line or an error message; empty when Read
};

// Opens `file` without blocking (a FIFO or device is refused, never waited on) and reads it whole
// when it is a regular file of at most `maxBytes` bytes. Symbolic links are followed.
RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace engine
