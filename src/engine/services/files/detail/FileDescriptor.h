// The owner of an open file descriptor, closed when it goes. Only this folder's file services use it:
// they are the one place of the project that calls POSIX file functions (see engine/CMakeLists.txt).
#pragma once

#include <unistd.h>

namespace engine::detail {

class FileDescriptor {
public:
    // Takes over `fd`; a negative one is "not open".
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = other.Release();
        }
        return *this;
    }
    ~FileDescriptor() { Close(); }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Closes it now. False, with errno set, when close() reports a failure (data that never reached
    // the disk, for one); closing one that is not open succeeds.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

    // Hands the descriptor over; this owner then holds none.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace engine::detail
