// The data folder's lock: one holder at a time, released with its holder, and nothing but a plain file
// accepted as the lock file. Two real processes are tested with the game binary in tests/app.
#include "engine/services/files/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using engine::DataFolderLock;
using Status = DataFolderLock::Status;

// These tests call DataFolderLock::Take on folders below one temporary path and compare the status
// with Held, HeldElsewhere or Failed. A lock lasts as long as the object that Take returned, so
// the scopes in the tests decide when a folder is free again. The fixture only works out the path;
// the tests or Take itself create what is needed, and the destructor removes it all.
class DataFolderLockTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    DataFolderLockTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("sixdice_lock_test_" + std::to_string(::getpid()))) {}
    ~DataFolderLockTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnceItGoes) {
    // Neither level exists yet, so Held also shows that Take creates missing parent folders.
    const std::filesystem::path data = folder_ / "first" / "run";
    {
        const DataFolderLock first = DataFolderLock::Take(data);
        ASSERT_EQ(first.GetStatus(), Status::Held) << first.Problem();
        EXPECT_TRUE(std::filesystem::is_regular_file(data / engine::DATA_FOLDER_LOCK_FILE_NAME));
        // The refusal must work inside one process too. A lock owned by the process as a whole,
        // such as a POSIX fcntl record lock, would be granted again here.
        const DataFolderLock second = DataFolderLock::Take(data);
        EXPECT_EQ(second.GetStatus(), Status::HeldElsewhere);
        EXPECT_EQ(DataFolderLock::Take(folder_ / "other").GetStatus(), Status::Held);
    }
    // Both objects are gone by now, and the refused second one must not have left the folder
    // locked.
    EXPECT_EQ(DataFolderLock::Take(data).GetStatus(), Status::Held);
}

TEST_F(DataFolderLockTest, ALockFileThatIsNotAPlainFileIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "target") << "kept";
    const std::filesystem::path lockFile = folder_ / engine::DATA_FOLDER_LOCK_FILE_NAME;
    // Each entry puts a different wrong kind of thing at the lock file's path. The link points to
    // an existing plain file, so following it would look acceptable, and a blocking open of the
    // fifo could hang the test.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"link", [&] { std::filesystem::create_symlink(folder_ / "target", lockFile); }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0); }},
        {"folder", [&] { std::filesystem::create_directory(lockFile); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make();
        const DataFolderLock lock = DataFolderLock::Take(folder_);
        EXPECT_EQ(lock.GetStatus(), Status::Failed);
        EXPECT_NE(lock.Problem().find(lockFile.string()), std::string::npos) << lock.Problem();
        // Clears the path for the next entry. For the link this deletes the link itself and not
        // its target.
        std::filesystem::remove(lockFile);
    }
    // The link's target must be neither emptied nor written to.
    std::ifstream target(folder_ / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "kept");
}

// A regular file stands where a parent folder would have to be, so "file/data" cannot be created.
TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsAFailureThatNamesIt) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "file") << "x";
    const DataFolderLock lock = DataFolderLock::Take(folder_ / "file" / "data");
    EXPECT_EQ(lock.GetStatus(), Status::Failed);
    EXPECT_NE(lock.Problem().find("file"), std::string::npos) << lock.Problem();
}

} // namespace
