// Atomic file replacement with POSIX calls, since the standard streams cannot fsync.
#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Reads errno, so it must be called before any other system call: the callers below build their
// message first and only then close and unlink, which could overwrite errno.
std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write may take only part of the data, so each round drops what was accepted and sends the rest.
// A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or a write that makes no progress would loop forever.
        if (written <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here cannot undo the rename, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    // O_TRUNC clears a temporary file left behind by an interrupted save.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure("cannot create", temp);
    }
    // The flush must precede the rename, or a crash could leave the new name on incomplete
    // content.
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        std::string error = Failure("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        std::string error = Failure("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string error = Failure("cannot replace", file);
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(file.parent_path());
    return {};
}

} // namespace engine
