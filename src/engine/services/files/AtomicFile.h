// Replaces a file's content so that a crash at any moment leaves either the old or the new content:
// write a temporary file beside it, flush it to disk, then rename it over the old one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, else what went wrong (the old file is then untouched).
// A symbolic link is followed and its final target replaced, so the link stays a link. A target that
// exists but is not a regular file (a folder, a FIFO, a device) is refused. An existing target keeps
// its permission bits; a new one gets 0644 less the umask.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

} // namespace engine
