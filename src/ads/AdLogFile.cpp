// The ad debug log's appends through the engine's file appender, which refuses anything but a regular
// file without waiting on it; this file adds the size cap and the older copy.
#include "ads/AdLogFile.h"

#include "engine/services/files/FileAppender.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace SixDiceGame::Ads {

std::filesystem::path OlderLogCopy(const std::filesystem::path& file) {
    return std::filesystem::path(file) += ".1";
}

std::string AppendLogLine(const std::filesystem::path& file, const std::string& line, std::size_t maxBytes) {
    const std::string text = line + "\n";
    {
        const engine::FileAppender log(file);
        if (!log.Problem().empty() || log.Size() == 0 || log.Size() + text.size() <= maxBytes) {
            return log.Append(text);
        }
    }
    // Full: it becomes the older copy, and the line starts a fresh log.
    if (std::rename(file.c_str(), OlderLogCopy(file).c_str()) != 0) {
        return std::string("cannot move the full log aside: ") + std::strerror(errno);
    }
    return engine::FileAppender(file).Append(text);
}

} // namespace SixDiceGame::Ads
