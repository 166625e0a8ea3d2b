// Bounded reading of outside files: what is read, and everything that must be refused without waiting.
#include "engine/services/files/RegularFile.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::ReadRegularFile;
using Status = engine::RegularFileRead::Status;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a caller reads it. Binary mode keeps the bytes on disk equal to the text, so a test can
// set its cap by the text's length.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(RegularFile, ReadsAWholeFileUpToTheCapAndFollowsLinks) {
    testutil::TempFolder folder;
    const auto file = folder.Path() / "settings.json";
    WriteText(file, "12345");
    std::filesystem::create_symlink(file, folder.Path() / "link.json");

    for (const auto& path : {file, folder.Path() / "link.json"}) {
        // The cap is inclusive: five bytes pass a cap of 5, and the same file is refused below
        // with a cap of 4.
        const auto read = ReadRegularFile(path, 5);
        EXPECT_EQ(read.status, Status::Read) << path;
        EXPECT_EQ(read.content, "12345");
        EXPECT_TRUE(read.problem.empty());
    }
    EXPECT_EQ(ReadRegularFile(file, 4).status, Status::TooLarge);
}

TEST(RegularFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    testutil::TempFolder folder;
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const struct {
        std::filesystem::path path;
        Status status;
    } cases[] = {
        {folder.Path() / "absent.json", Status::Missing},
        {folder.Path(), Status::NotRegular},
        {fifo, Status::NotRegular}, // would hang a plain open() until a writer came
        {"/dev/zero", Status::NotRegular},
    };
    // A refusal has to explain itself and hand out no partial content, whichever status it
    // carries.
    for (const auto& row : cases) {
        const auto read = ReadRegularFile(row.path, 1024);
        EXPECT_EQ(read.status, row.status) << row.path;
        EXPECT_FALSE(read.problem.empty()) << row.path;
        EXPECT_TRUE(read.content.empty());
    }
}

TEST(RegularFile, AFileWithoutReadAccessIsUnreadable) {
    // Permission bits do not bind the superuser, so the read below would succeed and the
    // expectation would fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    testutil::TempFolder folder;
    const auto file = folder.Path() / "locked.json";
    WriteText(file, "{}");
    // The bits go only after the content is written, because opening the file for writing needs
    // them too.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(ReadRegularFile(file, 1024).status, Status::Unreadable);
}

} // namespace
