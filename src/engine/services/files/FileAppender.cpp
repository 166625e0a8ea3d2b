// Appending with POSIX calls: O_NONBLOCK keeps open() from waiting on a FIFO, fstat() on the opened
// descriptor tells a regular file from anything else and gives its size, O_APPEND puts each write at
// the end.
#include "engine/services/files/FileAppender.h"

#include "engine/services/files/detail/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Failure(const char* what) {
    return std::string(what) + std::strerror(errno);
}

} // namespace

FileAppender::FileAppender(const std::filesystem::path& file) {
    detail::FileDescriptor fd(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
    struct stat info {};
    if (!fd.IsOpen()) {
        problem_ = Failure("cannot open it: ");
    } else if (::fstat(fd.Get(), &info) != 0) {
        problem_ = Failure("cannot inspect it: ");
    } else if (!S_ISREG(info.st_mode)) {
        problem_ = "it is not a regular file";
    } else {
        size_ = static_cast<std::size_t>(info.st_size);
        fd_ = fd.Release();
    }
}

FileAppender::~FileAppender() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string FileAppender::Append(std::string_view text) const {
    if (!problem_.empty()) {
        return problem_;
    }
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0) {
        return Failure("cannot write it: ");
    }
    return static_cast<std::size_t>(written) == text.size() ? "" : "cannot write all of it";
}

} // namespace engine
