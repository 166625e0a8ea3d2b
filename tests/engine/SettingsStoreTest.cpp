// The settings store: values survive a save and reload; bad files are kept aside, never overwritten;
// unwritable folders keep the values in memory; a kill during a save never leaves a broken file.
#include "engine/services/SettingsStore.h"
#include "TempFolder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::LogLevel;
using engine::SettingsStore;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { log.AddSink(sink); }
    std::filesystem::path File() const { return folder.Path() / "settings.json"; }

    testutil::TempFolder folder;
    engine::Log log;
    engine::MemoryLogSink sink;
};

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReloadAndMissingKeysGiveTheDefault) {
    SettingsStore store(File(), log);
    EXPECT_EQ(store.GetInt("HighScore"), 0);
    EXPECT_EQ(store.GetInt("HighScore", 7), 7);
    store.SetInt("HighScore", 321);
    store.SetInt("HistoricalTotalScore", -2147483647 - 1);
    ASSERT_TRUE(store.Save());

    const SettingsStore reloaded(File(), log);
    EXPECT_EQ(reloaded.GetInt("HighScore"), 321);
    EXPECT_EQ(reloaded.GetInt("HistoricalTotalScore"), -2147483647 - 1);
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(SettingsStoreTest, UnusableFilesGiveDefaultsAWarningAndAreKeptAsideThroughLaterSaves) {
    const std::string cases[] = {
        "",
        "{\"HighScore\": 12",
        "garbage \x01\x02",
        "[1, 2]",
        "{\"HighScore\": \"12\"}",
        "{\"HighScore\": 3000000000}",
        "{\"HighScore\": 1.5}",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        sink.Clear();
        WriteFile(File(), content);

        SettingsStore store(File(), log);
        EXPECT_EQ(store.GetInt("HighScore"), 0);
        EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u);
        store.SetInt("HighScore", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(File().string() + ".bad"), content);
    }
    // A second bad file does not replace the first one kept aside.
    WriteFile(File(), "second");
    const SettingsStore again(File(), log);
    EXPECT_EQ(ReadFile(File().string() + ".bad"), cases[std::size(cases) - 1]);
    EXPECT_EQ(ReadFile(File().string() + ".bad1"), "second");
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedKeepsTheValuesInMemory) {
    WriteFile(folder.Path() / "not-a-folder", "x");
    SettingsStore store(folder.Path() / "not-a-folder" / "settings.json", log);
    store.SetInt("HighScore", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(sink.Count(LogLevel::Error, "Cannot save settings"), 1u);
    EXPECT_EQ(store.GetInt("HighScore"), 9);
    EXPECT_EQ(ReadFile(folder.Path() / "not-a-folder"), "x");
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsTheValuesInMemoryAndTheOldFileIntact) {
    {
        SettingsStore store(File(), log);
        store.SetInt("HighScore", 1);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (std::ofstream(folder.Path() / "probe")) {
        GTEST_SKIP() << "this user (root?) can write into a read-only folder";
    }
    SettingsStore store(File(), log);
    store.SetInt("HighScore", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(sink.Count(LogLevel::Error, "Cannot save settings"), 1u);
    EXPECT_EQ(store.GetInt("HighScore"), 2);
    EXPECT_EQ(SettingsStore(File(), log).GetInt("HighScore"), 1);
}

// A child process saves two values in turn until it is killed at some point of a save; every time,
// the file holds one of the two values.
TEST_F(SettingsStoreTest, AKillDuringSaveLeavesTheOldOrTheNewValue) {
    {
        SettingsStore store(File(), log);
        store.SetInt("HighScore", 111);
        ASSERT_TRUE(store.Save());
    }
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log quiet;
            SettingsStore store(File(), quiet);
            for (int i = 0;; ++i) {
                store.SetInt("HighScore", i % 2 == 0 ? 222 : 111);
                store.Save();
            }
        }
        usleep(static_cast<useconds_t>(200 + round * 150));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        sink.Clear();
        const SettingsStore store(File(), log);
        EXPECT_TRUE(sink.Lines().empty()) << ReadFile(File());
        const int value = store.GetInt("HighScore");
        EXPECT_TRUE(value == 111 || value == 222) << value;
    }
}

} // namespace
