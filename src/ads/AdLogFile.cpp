// The ad debug log's appends with POSIX calls: O_NONBLOCK keeps open() from waiting on a FIFO, fstat() on
// the opened descriptor tells a regular file from anything else and gives its size for the cap.
#include "ads/AdLogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SixDiceGame::Ads {
namespace {

std::string Failure(const char* what) {
    return std::string(what) + std::strerror(errno);
}

// The log opened for appending, with its size; a problem unless it is a regular file.
class OpenLog {
public:
    explicit OpenLog(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644)) {
        struct stat info {};
        if (fd_ < 0) {
            problem_ = Failure("cannot open it: ");
        } else if (::fstat(fd_, &info) != 0) {
            problem_ = Failure("cannot inspect it: ");
        } else if (!S_ISREG(info.st_mode)) {
            problem_ = "it is not a regular file";
        } else {
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    OpenLog(const OpenLog&) = delete;
    OpenLog& operator=(const OpenLog&) = delete;
    ~OpenLog() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // Empty when the log can be appended to.
    const std::string& Problem() const { return problem_; }
    std::size_t Size() const { return size_; }

    // What went wrong, or an empty text.
    std::string Append(const std::string& text) const {
        if (!problem_.empty()) {
            return problem_;
        }
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0) {
            return Failure("cannot write it: ");
        }
        return written == static_cast<ssize_t>(text.size()) ? "" : "cannot write all of the line";
    }

private:
    int fd_;
    std::string problem_;
    std::size_t size_ = 0;
};

} // namespace

std::filesystem::path OlderLogCopy(const std::filesystem::path& file) {
    return std::filesystem::path(file) += ".1";
}

std::string AppendLogLine(const std::filesystem::path& file, const std::string& line, std::size_t maxBytes) {
    const std::string text = line + "\n";
    {
        const OpenLog log(file);
        if (!log.Problem().empty() || log.Size() == 0 || log.Size() + text.size() <= maxBytes) {
            return log.Append(text);
        }
    }
    // Full: it becomes the older copy, and the line starts a fresh log.
    if (std::rename(file.c_str(), OlderLogCopy(file).c_str()) != 0) {
        return Failure("cannot move the full log aside: ");
    }
    return OpenLog(file).Append(text);
}

} // namespace SixDiceGame::Ads
