// The table's memory, its file format, and the cache folder it lives in.
#include "solver/SolvedTable.h"

#include "rules/ScoreSheet.h"
#include "solver/DiceMultisets.h"
#include "solver/StateSpace.h"
#include "solver/TableFileWriter.h"
#include "solver/TableHash.h"
#include "solver/detail/TableFileFormat.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace SixDiceGame::Solver {
namespace {

// Manages a table of 16-bit entries, one per state, held either in a zeroed heap block or in a
// read-only file mapping. A shared Storage object owns the memory, so copies of a table see the
// same entries and the last one frees them. A blank table is filled through Write and stored with
// Save; Load checks a file and maps it. Whether the memory is mapped decides how it is freed and
// whether ReleasePages does anything.
std::size_t EntryCount() {
    return static_cast<std::size_t>(StateSpace::Get().StateCount());
}

// Reads errno, so it has to run before another system call can overwrite the reason.
std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes a file descriptor on every way out.
struct FileCloser {
    int fd;
    ~FileCloser() {
        // A failed open leaves -1 here, and there is nothing to close.
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

// Sole owner of one block. It cannot be copied, since a second owner would free the same memory
// again. The base and size cover the whole block, for a mapping the header too, because munmap
// needs the full range.
struct SolvedTable::Storage {
    void* base = nullptr;
    std::size_t bytes = 0;
    bool mapped = false;
    Storage(void* memory, std::size_t size, bool isMapped) : base(memory), bytes(size), mapped(isMapped) {}
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage() {
        if (mapped) {
            ::munmap(base, bytes);
        } else {
            std::free(base);
        }
    }
};

// The entries are a view into the storage, so the two are kept together. The writable pointer
// stays null here; Blank sets it afterwards.
SolvedTable::SolvedTable(std::shared_ptr<Storage> storage, std::span<const std::uint16_t> entries,
                         double startValue)
    : storage_(std::move(storage)), entries_(entries), startValue_(startValue) {}

SolvedTable SolvedTable::Blank() {
    const std::size_t count = EntryCount();
    // calloc: the pages stay untouched, and so out of memory, until a value is written to them.
    void* memory = std::calloc(count, sizeof(std::uint16_t));
    if (memory == nullptr) {
        throw std::runtime_error("no memory for the solved table");
    }
    auto storage = std::make_shared<Storage>(memory, count * sizeof(std::uint16_t), false);
    auto* entries = static_cast<std::uint16_t*>(memory);
    SolvedTable table(std::move(storage), std::span<const std::uint16_t>(entries, count), 0.0);
    // Set only for a heap block. A mapping is read-only, and writing to it would crash the
    // process.
    table.mutableEntries_ = entries;
    return table;
}

std::uint16_t SolvedTable::Encode(double value) {
    // Steps are 1/64 point: 250.3 scales to 16019.2, is stored as 16019 and reads back as
    // 250.296875.
    const double scaled = std::round(value * FIXED_POINT_SCALE);
    assert(scaled >= 0.0 && scaled <= 65535.0 && "a state's expected points fit 16-bit fixed point");
    // The clamp keeps the conversion in range where asserts are compiled out. The largest value
    // that fits is 65535 / 64, just under 1024.
    return static_cast<std::uint16_t>(std::clamp(scaled, 0.0, 65535.0));
}

std::uint64_t SolvedTable::RulesFingerprint() {
    const std::span<const std::int32_t> scores = DiceMultisets::Get().ScoreTable();
    const std::array<std::int32_t, 2> bonus{ScoreSheet::UPPER_BONUS_THRESHOLD, ScoreSheet::UPPER_BONUS_SCORE};
    // The hash of the scores is fed into the hash of the bonus pair, so one number depends on
    // both.
    return HashBytes(std::as_bytes(std::span(bonus)), HashBytes(std::as_bytes(scores)));
}

std::filesystem::path SolvedTable::DefaultPath() {
    constexpr const char* FILE_NAME = "optimal-strategy.table";
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An empty or relative value fails this test and falls through to HOME.
    if (cache != nullptr && std::filesystem::path(cache).is_absolute()) {
        return std::filesystem::path(cache) / "SixDice" / FILE_NAME;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".cache" / "SixDice" / FILE_NAME;
    }
    return {};
}

void SolvedTable::Save(const std::filesystem::path& path) const {
    TableFileWriter writer(path);
    // The whole table goes out as a single layer starting at entry 0.
    writer.WriteLayer(0, entries_);
    writer.Finish(startValue_);
}

void SolvedTable::ReleasePages() const {
    // Heap memory must be left out: dropping its pages would lose the entries, while a file
    // mapping reads them again from the file. The storage is null in a table that was moved from.
    if (storage_ && storage_->mapped) {
        ::madvise(storage_->base, storage_->bytes, MADV_DONTNEED);
    }
}

void SolvedTable::Write(std::int64_t first, std::span<const std::uint16_t> entries) {
    assert(mutableEntries_ != nullptr && "only a blank table is written to");
    // The caller keeps first plus the number of entries within the table's entry count.
    std::copy(entries.begin(), entries.end(), mutableEntries_ + first);
}

SolvedTable::Loaded SolvedTable::Load(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO or device in the table's place is refused without waiting on it.
    FileCloser file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
        return {std::nullopt, SystemError("cannot open", path)};
    }
    const std::size_t count = EntryCount();
    const std::size_t bytes = detail::HEADER_BYTES + count * sizeof(std::uint16_t);
    detail::FileHeader header;
    // The exact size is required before anything is mapped, since touching a mapped page beyond
    // the end of a file raises SIGBUS.
    if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) != bytes ||
        !detail::ReadAt(file.fd, std::as_writable_bytes(std::span(&header, 1)), 0)) {
        return {std::nullopt, path.string() + " is not a table of this game's size"};
    }
    if (header.magic != detail::MAGIC || header.formatVersion != TABLE_FORMAT_VERSION ||
        header.headerBytes != detail::HEADER_BYTES || header.entryCount != count) {
        return {std::nullopt, path.string() + " is of another format"};
    }
    // Comparing fingerprints needs only the header, so a table for other rules is turned away
    // before the checksum is computed.
    if (header.rulesFingerprint != RulesFingerprint()) {
        return {std::nullopt, path.string() + " was solved for other rules"};
    }
    if (detail::ChecksumOfFile(file.fd, count) != header.checksum) {
        return {std::nullopt, path.string() + " is damaged (its checksum does not match)"};
    }
    // A mapping must start on a page boundary, so it begins at offset 0 and takes in the header.
    // It stays valid after the descriptor is closed on return.
    void* mapping = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (mapping == MAP_FAILED) {
        return {std::nullopt, SystemError("cannot map", path)};
    }
    // A query reads a few scattered entries: no read-ahead around them.
    ::madvise(mapping, bytes, MADV_RANDOM);
    // From here the storage unmaps the file when the last table using it goes.
    auto storage = std::make_shared<Storage>(mapping, bytes, true);
    const auto* entries =
        reinterpret_cast<const std::uint16_t*>(static_cast<const std::byte*>(mapping) + detail::HEADER_BYTES);
    // An empty problem text goes with a loaded table; each refusal above returns no table and a
    // reason.
    return {SolvedTable(std::move(storage), std::span(entries, count), header.startValue), {}};
}

} // namespace SixDiceGame::Solver
