// The fuzz targets' files: one folder per process under the temp directory (TMPDIR), emptied before
// every input so that no input sees what an earlier one left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace SixDiceGame::fuzz {

// The process's folder, emptied; it is removed when the process ends.
const std::filesystem::path& FreshScratchFolder();

// Writes the bytes to `file` as they are; aborts when it cannot, since the target would test nothing.
void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

// The whole of `file`, or "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

} // namespace SixDiceGame::fuzz
