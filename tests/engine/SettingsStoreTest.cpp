// The settings store: values survive a save and reload; bad files are kept aside, never overwritten;
// pipes and devices are refused at once; unwritable folders keep the values in memory; a kill during a
// save never leaves a broken file.
#include "engine/services/SettingsStore.h"
#include "TempFolder.h"

#include <climits>
#include <csignal>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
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

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The settings file's content padded with spaces to exactly `size` bytes.
std::string PaddedTo(std::string content, std::size_t size) {
    content.resize(size, ' ');
    return content;
}

constexpr std::size_t MAX_SETTINGS_BYTES = 1024 * 1024;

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
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"settings.json"}); // no temporary file left
}

TEST_F(SettingsStoreTest, UnusableFilesGiveDefaultsAWarningAndAreKeptAsideThroughLaterSaves) {
    const struct {
        std::string content;
        std::string why; // in the warning: a bad value is named by its key
    } cases[] = {
        {"", "not a JSON object"},
        {"{\"HighScore\": 12", "not a JSON object"},
        {"garbage \x01\x02", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {PaddedTo("{\"HighScore\": 1}", MAX_SETTINGS_BYTES + 1), "larger than 1048576 bytes"},
        {"{\"HighScore\": \"12\"}", "\"HighScore\""},
        {"{\"HighScore\": 3000000000}", "\"HighScore\""},
        {"{\"HighScore\": 1.5}", "\"HighScore\""},
        {"{\"HighScore\": 2147483648}", "\"HighScore\""},
        {"{\"HighScore\": -2147483649}", "\"HighScore\""},
        {"{\"HighScore\": 1, \"HistoricalTotalScore\": 18446744073709551615}", "\"HistoricalTotalScore\""},
        {"{\"HighScore\": 1, \"HistoricalTotalScore\": 1e400}", "\"HistoricalTotalScore\""},
        {"{\"HighScore\": 1, \"HistoricalTotalScore\": [1e400]}", "\"HistoricalTotalScore\""},
        {"1e400", "not a JSON object"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.content.substr(0, 80));
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        sink.Clear();
        WriteFile(File(), row.content);

        SettingsStore store(File(), log);
        EXPECT_EQ(store.GetInt("HighScore"), 0);
        EXPECT_EQ(store.GetInt("HistoricalTotalScore"), 0);
        EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u);
        EXPECT_EQ(sink.Count(LogLevel::Warning, row.why), 1u);
        store.SetInt("HighScore", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(ReadFile(File().string() + ".bad") == row.content); // a megabyte is no message
    }
    // The largest file read, holding the widest values, is not one of them.
    WriteFile(File(), PaddedTo(R"({"HighScore": 2147483647, "HistoricalTotalScore": -2147483648})",
                               MAX_SETTINGS_BYTES));
    sink.Clear();
    const SettingsStore widest(File(), log);
    EXPECT_EQ(widest.GetInt("HighScore"), 2147483647);
    EXPECT_EQ(widest.GetInt("HistoricalTotalScore"), -2147483647 - 1);
    EXPECT_TRUE(sink.Lines().empty());
    // A second bad file does not replace the first one kept aside.
    WriteFile(File(), "second");
    const SettingsStore again(File(), log);
    EXPECT_EQ(ReadFile(File().string() + ".bad"), cases[std::size(cases) - 1].content);
    EXPECT_EQ(ReadFile(File().string() + ".bad1"), "second");
}

// What a pipe or a device holds is no settings file of ours, and it may be someone's on purpose: it is
// refused at once (a FIFO would block the start, /dev/zero would fill the memory), and left as it is.
TEST_F(SettingsStoreTest, PipesDevicesAndFoldersAreRefusedAtOnceAndLeftAsTheyAre) {
    const struct {
        std::function<void()> make;
        std::filesystem::file_type type;
        std::string why;
    } cases[] = {
        {[&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, std::filesystem::file_type::fifo,
         "not a regular file"},
        {[&] { std::filesystem::create_symlink("/dev/zero", File()); }, std::filesystem::file_type::symlink,
         "not a regular file"},
        {[&] { std::filesystem::create_directory(File()); }, std::filesystem::file_type::directory,
         "directory"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why + " " + std::to_string(static_cast<int>(row.type)));
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        sink.Clear();
        row.make();

        SettingsStore store(File(), log);
        EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u);
        EXPECT_EQ(sink.Count(LogLevel::Warning, row.why), 1u);
        store.SetInt("HighScore", 5);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(sink.Count(LogLevel::Error, "Cannot save settings"), 1u);
        EXPECT_EQ(store.GetInt("HighScore"), 5);
        EXPECT_EQ(std::filesystem::symlink_status(File()).type(), row.type);
        EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"settings.json"});
    }
}

// When no aside name can be had, the broken file stays where it is, and saves never replace it.
TEST_F(SettingsStoreTest, ABrokenFileWithoutAnAsideNameIsLeftInPlaceAndNeverReplaced) {
    // A data folder so deep that "settings.json" just fits in a path and "settings.json.bad" does not.
    std::filesystem::path deep = folder.Path();
    const std::size_t fileLength = PATH_MAX - 3; // ".bad" makes it one longer than the largest path
    std::size_t left = fileLength - deep.string().size() - std::string("/settings.json").size();
    const std::size_t parts = (left + 200) / 201;
    for (std::size_t i = 0; i < parts; ++i) {
        const std::size_t part = left / (parts - i); // with its separator
        deep /= std::string(part - 1, 'd');
        left -= part;
    }
    std::filesystem::create_directories(deep);
    ASSERT_EQ((deep / "settings.json").string().size(), fileLength);

    // A folder where every aside name is taken.
    testutil::TempFolder crowded;
    for (int taken = 0; taken < 1000; ++taken) {
        WriteFile(crowded.Path() /
                      fmt::format("settings.json.bad{}", taken == 0 ? "" : std::to_string(taken)),
                  "older");
    }

    for (const auto& file : {deep / "settings.json", crowded.Path() / "settings.json"}) {
        SCOPED_TRACE(file.string().size());
        sink.Clear();
        WriteFile(file, "garbage");
        SettingsStore store(file, log);
        EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u);
        EXPECT_EQ(sink.Count(LogLevel::Warning, "could not be renamed aside"), 1u);
        store.SetInt("HighScore", 5);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(sink.Count(LogLevel::Error, "Cannot save settings"), 1u);
        EXPECT_EQ(store.GetInt("HighScore"), 5);
        EXPECT_EQ(ReadFile(file), "garbage");
    }
    EXPECT_EQ(Entries(crowded.Path()).size(), 1001u);
}

// A data folder that cannot be searched may well hold settings: never "no settings" without a word,
// and never replaced by a save.
TEST_F(SettingsStoreTest, AFolderWithoutAccessIsReportedAndItsFileNeverReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reaches into every folder";
    }
    {
        SettingsStore store(File(), log);
        store.SetInt("HighScore", 1);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::none);
    SettingsStore store(File(), log);
    EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u);
    store.SetInt("HighScore", 2);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(SettingsStore(File(), log).GetInt("HighScore"), 1);
}

// The store takes any 32-bit value; a key whose meaning forbids some (a score is never negative) is
// checked by whoever knows that meaning, and a value below it breaks the file as a bad value does.
TEST_F(SettingsStoreTest, AValueBelowTheMinimumAKeyRequiresBreaksTheFile) {
    const std::string content = R"({"HighScore": -5, "HistoricalTotalScore": 10})";
    WriteFile(File(), content);
    SettingsStore store(File(), log);
    EXPECT_EQ(store.GetInt("HighScore"), -5);

    store.RequireAtLeast("HistoricalTotalScore", 0);
    store.RequireAtLeast("Absent", 0);
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(store.GetInt("HistoricalTotalScore"), 10);

    store.RequireAtLeast("HighScore", 0);
    EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u);
    EXPECT_EQ(sink.Count(LogLevel::Warning, "\"HighScore\""), 1u);
    EXPECT_EQ(store.GetInt("HighScore"), 0);
    EXPECT_EQ(store.GetInt("HistoricalTotalScore"), 0);
    EXPECT_EQ(ReadFile(File().string() + ".bad"), content);
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedKeepsTheValuesInMemory) {
    WriteFile(folder.Path() / "not-a-folder", "x");
    SettingsStore store(folder.Path() / "not-a-folder" / "settings.json", log);
    EXPECT_EQ(sink.Count(LogLevel::Warning, "using defaults"), 1u); // never "no settings" without a word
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
