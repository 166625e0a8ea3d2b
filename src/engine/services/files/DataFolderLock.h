// One game at a time on a data folder: an advisory lock on a file in it, held while the game runs, so
// that two windows never save over each other's scores. The kernel drops it when the process ends,
// however it ends, so a killed game leaves no stale lock.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view DATA_FOLDER_LOCK_FILE_NAME = "sixdice.lock";

class DataFolderLock {
public:
    enum class Status { Held, HeldElsewhere, Failed };

    // Makes the folder when it is missing and takes its lock without waiting. The lock belongs to this
    // object (an open file description), so a second Take in the same process finds it held elsewhere.
    static DataFolderLock Take(const std::filesystem::path& folder);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    Status GetStatus() const { return status_; }
    // Why the lock could not be taken; empty when Held or HeldElsewhere.
    const std::string& Problem() const { return problem_; }

private:
    DataFolderLock(Status status, int fd, std::string problem);

    Status status_;
    int fd_;
    std::string problem_;
};

} // namespace engine
