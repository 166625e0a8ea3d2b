// Atomic replacement of a file: saved through symbolic links at their target, never onto a pipe, a
// device or a folder, with a temporary file of its own for every writer.
#include "engine/services/files/AtomicFile.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace {

using engine::WriteFileAtomically;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(AtomicFile, ALinkedFileIsReplacedAtItsTargetAndTheLinksStay) {
    testutil::TempFolder folder;
    const fs::path managed = folder.Path() / "dotfiles";
    fs::create_directories(managed);
    std::ofstream(managed / "settings.json") << "old";
    fs::permissions(managed / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    // A chain of two links, the second one relative to its own folder.
    fs::create_symlink("settings.json", managed / "current.json");
    fs::create_symlink(managed / "current.json", folder.Path() / "settings.json");
    // A link whose target is not there yet makes the target.
    fs::create_symlink("dotfiles/ads.json", folder.Path() / "ads.json");

    ASSERT_EQ(WriteFileAtomically(folder.Path() / "settings.json", "new"), "");
    ASSERT_EQ(WriteFileAtomically(folder.Path() / "ads.json", "made"), "");

    EXPECT_EQ(fs::read_symlink(folder.Path() / "settings.json"), managed / "current.json");
    EXPECT_EQ(fs::read_symlink(managed / "current.json"), "settings.json");
    EXPECT_EQ(fs::read_symlink(folder.Path() / "ads.json"), "dotfiles/ads.json");
    EXPECT_EQ(ReadFile(managed / "settings.json"), "new");
    EXPECT_EQ(ReadFile(managed / "ads.json"), "made");
    EXPECT_EQ(fs::status(managed / "settings.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(managed / "ads.json").permissions(), static_cast<fs::perms>(0644 & ~CurrentUmask()));
    // No temporary file left in either folder.
    EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"ads.json", "dotfiles", "settings.json"}));
    EXPECT_EQ(Entries(managed), (std::set<std::string>{"ads.json", "current.json", "settings.json"}));
}

TEST(AtomicFile, WhatIsNotARegularFileIsNeverReplaced) {
    testutil::TempFolder folder;
    const fs::path fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(folder.Path() / "folder");
    fs::create_symlink(fifo, folder.Path() / "to-fifo");
    fs::create_symlink("loop-b", folder.Path() / "loop-a");
    fs::create_symlink("loop-a", folder.Path() / "loop-b");
    // A device node of our own (the null device's numbers), never one of /dev; only where we may make one.
    const fs::path device = folder.Path() / "device";
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    const struct {
        fs::path target;
        fs::file_type typeAfter;
        std::string reason;
    } cases[] = {
        {fifo, fs::file_type::fifo, "it is not a regular file"},
        {folder.Path() / "to-fifo", fs::file_type::symlink, "it is not a regular file"},
        {folder.Path() / "folder", fs::file_type::directory, "it is a directory"},
        {folder.Path() / "loop-a", fs::file_type::symlink, "links"},
        {device, fs::file_type::character, "it is not a regular file"},
    };
    const std::set<std::string> before = Entries(folder.Path());
    for (const auto& row : cases) {
        if (row.target == device && !haveDevice) {
            continue;
        }
        SCOPED_TRACE(row.target);
        const std::string failure = WriteFileAtomically(row.target, "content");
        EXPECT_NE(failure.find(row.reason), std::string::npos) << failure;
        EXPECT_EQ(fs::symlink_status(row.target).type(), row.typeAfter);
        EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
        EXPECT_EQ(Entries(folder.Path()), before);
    }
}

// Two writers of one file, each saving its own content over and over: every save succeeds, and the file
// always ends whole, as one writer or the other left it.
TEST(AtomicFile, TwoWritersNeverShareATemporaryFile) {
    testutil::TempFolder folder;
    const fs::path file = folder.Path() / "scene.json";
    const std::string contents[] = {std::string(256 * 1024, 'a'), std::string(128 * 1024, 'b')};
    std::string failures[2];
    const auto writer = [&](int which) {
        for (int round = 0; round < 100 && failures[which].empty(); ++round) {
            failures[which] = WriteFileAtomically(file, contents[which]);
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();

    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    const std::string content = ReadFile(file);
    EXPECT_TRUE(content == contents[0] || content == contents[1]) << content.size();
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"scene.json"});
}

} // namespace
