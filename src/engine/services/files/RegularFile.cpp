// Bounded reading of regular files with POSIX calls: O_NONBLOCK keeps open() from waiting on a FIFO,
// fstat() on the opened descriptor decides what the path really is.
#include "engine/services/files/RegularFile.h"

#include "engine/services/files/detail/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

RegularFileRead Failed(RegularFileRead::Status status, std::string problem) {
    return {status, {}, std::move(problem)};
}

} // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    using Status = RegularFileRead::Status;
    const detail::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.IsOpen()) {
        const int error = errno;
        return Failed(error == ENOENT ? Status::Missing : Status::Unreadable,
                      std::string("cannot open it: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return Failed(Status::Unreadable, std::string("cannot inspect it: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failed(Status::NotRegular,
                      S_ISDIR(info.st_mode) ? "it is a directory, not a file" : "it is not a regular file");
    }
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Failed(Status::TooLarge, tooLarge);
    }
    // The size may change while we read (a file being appended): the cap holds for what is read.
    RegularFileRead result{Status::Read, {}, {}};
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failed(Status::Unreadable, std::string("cannot read it: ") + std::strerror(errno));
        }
        if (got == 0) {
            return result;
        }
        if (result.content.size() + static_cast<std::size_t>(got) > maxBytes) {
            return Failed(Status::TooLarge, tooLarge);
        }
        result.content.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace engine
