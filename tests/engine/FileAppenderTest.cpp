// Appending to outside files: text goes at the end of a regular file, and anything else is refused
// without waiting and without taking the text.
#include "engine/services/files/FileAppender.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

using engine::FileAppender;

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileAppender, AddsAtTheEndOfTheFileItFindsOrCreatesAndFollowsLinks) {
    testutil::TempFolder folder;
    const auto file = folder.Path() / "log.txt";
    const auto link = folder.Path() / "link.txt";
    std::filesystem::create_symlink(file, link);

    const FileAppender created(file);
    EXPECT_EQ(created.Problem(), "");
    EXPECT_EQ(created.Size(), 0u);
    EXPECT_EQ(created.Append("one\n"), "");

    const FileAppender linked(link);
    EXPECT_EQ(linked.Size(), 4u) << "the size when it was opened";
    EXPECT_EQ(created.Append("two\n"), "") << "a second writer's text goes after the first one's";
    EXPECT_EQ(linked.Append("three\n"), "");
    EXPECT_EQ(Text(file), "one\ntwo\nthree\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(FileAppender, RefusesWhatIsNotARegularFileWithoutBlocking) {
    testutil::TempFolder folder;
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path cases[] = {
        fifo,          // a plain open() would wait for a reader forever
        folder.Path(), // a folder
        "/dev/null",   // opens, but would swallow the text
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        const FileAppender appender(path);
        EXPECT_NE(appender.Problem(), "");
        EXPECT_EQ(appender.Append("lost\n"), appender.Problem());
    }
    EXPECT_EQ(FileAppender("/dev/null").Problem(), "it is not a regular file");
}

} // namespace
