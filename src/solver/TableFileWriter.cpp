// The table file, written piece by piece with pwrite and renamed into place once whole.
#include "solver/TableFileWriter.h"

#include "solver/StateSpace.h"
#include "solver/TableHash.h"
#include "solver/detail/TableFileFormat.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace SixDiceGame::Solver {
namespace {

// Builds the table under a temporary name, so that the final name only ever receives a file with
// its header and checksum in place. Layers go straight to their byte positions and may arrive in
// any order. Finish then fixes the size, reads the entries back for the checksum, writes the
// header, flushes, closes and renames, and that order matters. An open fd_ marks the file as
// unfinished, which is what the destructor goes by.
std::runtime_error SystemError(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

// pwrite may take fewer bytes than offered, so the rest is offered again from where it stopped; a
// call interrupted by a signal is repeated unchanged.
void WriteAt(int fd, std::span<const std::byte> bytes, std::int64_t at, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw SystemError("cannot write", path);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        at += written;
    }
}

} // namespace

namespace detail {

// False on a read error and also when the file ends before the span is full.
bool ReadAt(int fd, std::span<std::byte> bytes, std::int64_t at) {
    while (!bytes.empty()) {
        const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(got));
        at += got;
    }
    return true;
}

// Hashes the entries in file order, leaving out the header, which itself stores the result. The 4
// MiB buffer is a multiple of 8 bytes, as HashBytes requires of every piece but the last; another
// size must keep to that or the checksum would change.
std::optional<std::uint64_t> ChecksumOfFile(int fd, std::size_t entries) {
    std::vector<std::byte> chunk(std::size_t{4} << 20);
    std::uint64_t hash = HASH_SEED;
    std::size_t left = entries * sizeof(std::uint16_t);
    auto at = static_cast<std::int64_t>(HEADER_BYTES);
    while (left > 0) {
        const std::size_t piece = std::min(left, chunk.size());
        if (!ReadAt(fd, std::span(chunk).first(piece), at)) {
            return std::nullopt;
        }
        hash = HashBytes(std::span<const std::byte>(chunk).first(piece), hash);
        at += static_cast<std::int64_t>(piece);
        left -= piece;
    }
    return hash;
}

} // namespace detail

TableFileWriter::TableFileWriter(std::filesystem::path path) : path_(std::move(path)) {
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path());
    }
    // Staying in the same folder lets the rename work within one file system, and the process id
    // keeps two processes from writing the same temporary file.
    temporary_ = path_;
    temporary_ += ".tmp-" + std::to_string(::getpid());
    // Opened for reading as well, because Finish computes the checksum from the file.
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw SystemError("cannot create", temporary_);
    }
}

TableFileWriter::~TableFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor that may run during another exception.
        std::filesystem::remove(temporary_, ignored);
    }
}

void TableFileWriter::WriteLayer(std::int64_t first, std::span<const std::uint16_t> entries) {
    // `first` counts entries, not bytes: entry 10 lies 20 bytes past the header.
    WriteAt(fd_, std::as_bytes(entries),
            static_cast<std::int64_t>(detail::HEADER_BYTES) +
                first * static_cast<std::int64_t>(sizeof(std::uint16_t)),
            temporary_);
}

void TableFileWriter::Finish(double startValue) {
    const auto count = static_cast<std::size_t>(StateSpace::Get().StateCount());
    // The end of the file first, so that a table with layers never written still has its full size.
    if (::ftruncate(fd_, static_cast<off_t>(detail::HEADER_BYTES + count * sizeof(std::uint16_t))) != 0) {
        throw SystemError("cannot size", temporary_);
    }
    detail::FileHeader header;
    header.rulesFingerprint = SolvedTable::RulesFingerprint();
    header.entryCount = count;
    // Layers come from the highest down, while the hash runs from the lowest entry up, so it
    // cannot be carried along during writing. Layers never written read as zeros.
    const std::optional<std::uint64_t> checksum = detail::ChecksumOfFile(fd_, count);
    if (!checksum) {
        throw SystemError("cannot read back", temporary_);
    }
    header.checksum = *checksum;
    header.startValue = startValue;
    // Zero-filled, so the bytes after the header struct are the same in every file.
    std::array<std::byte, detail::HEADER_BYTES> block{};
    std::memcpy(block.data(), &header, sizeof(header));
    WriteAt(fd_, block, 0, temporary_);
    // Must come before the rename, or a crash could leave the final name on data that never
    // reached the disk.
    if (::fsync(fd_) != 0) {
        throw SystemError("cannot flush", temporary_);
    }
    ::close(fd_);
    // Tells the destructor that the file is no longer its to close or remove.
    fd_ = -1;
    std::filesystem::rename(temporary_, path_);
}

} // namespace SixDiceGame::Solver
