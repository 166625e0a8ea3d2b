// Replaces a file's content so that a crash at any moment leaves either the old or the new content:
// write a temporary file beside it, flush it to disk, then rename it over the old one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, else what went wrong (the old file is then untouched).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

} // namespace engine
