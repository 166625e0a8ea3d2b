// Atomic file replacement with POSIX calls, since the standard streams cannot fsync.
#include "engine/services/files/AtomicFile.h"

#include "engine/services/files/detail/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel itself follows in one lookup before it gives up with ELOOP.
constexpr int MAX_LINKS_FOLLOWED = 40;
// Random names practically never clash; the bound only keeps a broken random source from looping.
constexpr int MAX_TEMP_NAME_TRIES = 100;

std::string Failure(const char* what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

struct FinalTarget {
    fs::path file;
    std::string problem; // empty when `file` was found
};

// Follows the symbolic links at `file` to what they finally name, so that a linked file (dotfiles kept
// in a managed folder) is replaced where it lives and the links stay.
FinalTarget FollowLinks(const fs::path& file) {
    fs::path at = file;
    for (int followed = 0; followed < MAX_LINKS_FOLLOWED; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) {
            return {at, {}}; // also when it cannot be looked at: creating the temporary file says why
        }
        const fs::path link = fs::read_symlink(at, error);
        if (error) {
            return {{}, Failure("cannot read the link", at, error.value())};
        }
        at = at.parent_path() / link; // an absolute link replaces the whole path
    }
    return {{}, Failure("cannot follow the links of", file, ELOOP)};
}

// Renaming over a folder, FIFO or device would swap it for a regular file (as root even one of /dev).
std::string RefusalOfNonRegular(const fs::path& target, const fs::file_status& status) {
    if (!fs::exists(status) || fs::is_regular_file(status)) {
        return {};
    }
    return "cannot replace " + target.string() + ": " +
           (fs::is_directory(status) ? "it is a directory" : "it is not a regular file");
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here cannot undo the rename, so it is not reported.
void SyncFolder(const fs::path& folder) {
    const detail::FileDescriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ::fsync(fd.Get());
    }
}

// A temporary file of its own beside the target, removed again on every way out unless it was renamed
// into place. The unique name is made here, not by mkstemp(), whose mode 0600 would ignore the umask.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        fd_.Close();
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    std::string Create(const fs::path& target) {
        static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> letter(0, sizeof LETTERS - 2);
        for (int attempt = 0; attempt < MAX_TEMP_NAME_TRIES; ++attempt) {
            std::string suffix = ".";
            for (int i = 0; i < 6; ++i) {
                suffix += LETTERS[letter(random)];
            }
            fs::path candidate = target;
            candidate += suffix + ".tmp";
            fd_ = detail::FileDescriptor(
                ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
            if (fd_.IsOpen()) {
                path_ = candidate;
                return {};
            }
            if (errno != EEXIST) {
                break;
            }
        }
        return Failure("cannot create a temporary file beside", target, errno);
    }

    int Fd() const { return fd_.Get(); }
    const fs::path& Path() const { return path_; }

    std::string Close() { return fd_.Close() ? std::string() : Failure("cannot close", path_, errno); }

    // Renamed into place: nothing left to remove.
    void Kept() { path_.clear(); }

private:
    detail::FileDescriptor fd_;
    fs::path path_;
};

} // namespace

std::string WriteFileAtomically(const fs::path& file, std::string_view content) {
    const auto [target, problem] = FollowLinks(file);
    if (!problem.empty()) {
        return problem;
    }
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (std::string refusal = RefusalOfNonRegular(target, status); !refusal.empty()) {
        return refusal;
    }
    TempFile temp;
    if (std::string failure = temp.Create(target); !failure.empty()) {
        return failure;
    }
    const auto keptMode = static_cast<mode_t>(status.permissions() & fs::perms::all);
    if (fs::is_regular_file(status) && ::fchmod(temp.Fd(), keptMode) != 0) {
        return Failure("cannot set the mode of", temp.Path(), errno);
    }
    if (!WriteAll(temp.Fd(), content) || ::fsync(temp.Fd()) != 0) {
        return Failure("cannot write", temp.Path(), errno);
    }
    if (std::string failure = temp.Close(); !failure.empty()) {
        return failure;
    }
    if (::rename(temp.Path().c_str(), target.c_str()) != 0) {
        return Failure("cannot replace", target, errno);
    }
    temp.Kept();
    SyncFolder(target.parent_path());
    return {};
}

} // namespace engine
