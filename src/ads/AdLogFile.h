// Appending to the ad debug log: only to a regular file, and kept under a size cap by moving a full log
// aside to one older copy.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace SixDiceGame::Ads {

// Where a full log goes: the log's name followed by ".1".
std::filesystem::path OlderLogCopy(const std::filesystem::path& file);

// Appends `line` and a line feed to `file`, creating it when missing. When the line would take a
// non-empty file past `maxBytes`, the file first becomes its older copy (replacing the one before).
// Returns what went wrong, or an empty text.
std::string AppendLogLine(const std::filesystem::path& file, const std::string& line, std::size_t maxBytes);

} // namespace SixDiceGame::Ads
