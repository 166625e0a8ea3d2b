// The data folder's lock with an open-file-description lock (F_OFD_SETLK): unlike a classic POSIX lock
// it is not dropped when some other descriptor of the file closes, and it excludes a second taker in
// the same process as well as in another one.
#include "engine/services/files/DataFolderLock.h"

#include "engine/services/files/detail/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

} // namespace

DataFolderLock::DataFolderLock(Status status, int fd, std::string problem)
    : status_(status), fd_(fd), problem_(std::move(problem)) {}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        return {Status::Failed, -1, "cannot create " + folder.string() + ": " + made.message()};
    }
    const std::filesystem::path file = folder / DATA_FOLDER_LOCK_FILE_NAME;
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO put in its place is refused, never followed or waited on.
    detail::FileDescriptor fd(
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
    if (!fd.IsOpen()) {
        return {Status::Failed, -1, Failure("cannot open", file, errno)};
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {Status::Failed, -1, file.string() + " is not a regular file"};
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // l_start and l_len 0: the whole file, however long
    if (::fcntl(fd.Get(), F_OFD_SETLK, &whole) == 0) {
        return {Status::Held, fd.Release(), {}};
    }
    const int error = errno;
    if (error == EAGAIN || error == EACCES) {
        return {Status::HeldElsewhere, -1, {}};
    }
    return {Status::Failed, -1, Failure("cannot lock", file, error)};
}

} // namespace engine
