// A history file that cannot be used is kept aside under a new name, the player is warned once, and a new
// history starts; nothing else in the data folder is touched.
#include "history/HistoryFile.h"
#include "JournalTestSupport.h"
#include "TempFolder.h"
#include "history/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using SixDiceHistory::HISTORY_FILE_NAME;
using testutil::OpenJournal;

// Puts unusable history files in a data folder and checks that opening a journal there sets them
// aside and starts afresh. Each BadFile knows how to spoil the path it is given, and one
// parameterized test runs them all through the same checks. The later tests cover a read-only
// file, the choice of a free name for the set-aside file, and a data folder that cannot hold a
// history. Helpers write and read files byte for byte, so content can be compared before and
// after.
void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The files of `folder` whose names start with `prefix`.
std::vector<fs::path> Named(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Plays games with seeds 0 to games - 1 to their end. The journal closes when this returns, so the
// caller can then damage a file that nobody holds open.
void MakeFinishedGames(const fs::path& folder, std::uint32_t games) {
    std::vector<std::string> warnings;
    const auto journal = OpenJournal(folder, warnings);
    for (std::uint32_t seed = 0; seed < games; ++seed) {
        const auto steps = testutil::ScriptGame(seed);
        testutil::TellSteps(*journal, steps, 0, steps.size(), seed);
    }
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; otherwise
// it would dump the struct's raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadHistoryFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadHistoryFile, IsKeptAsideWithOneWarningAndANewHistoryStarts) {
    testutil::TempFolder folder;
    const fs::path file = folder.Path() / HISTORY_FILE_NAME;
    const std::string savedScores = "{\"HighScore\": 321, \"HistoricalTotalScore\": 4567}";
    WriteFile(folder.Path() / "settings.json", savedScores);
    GetParam().make(file);
    // The kind and the content are noted before the journal opens, because opening moves the bad
    // file away and puts a new history at this path.
    const bool wasFolder = fs::is_directory(file);
    const std::string badContent = wasFolder ? "" : ReadFile(file);

    std::vector<std::string> warnings;
    {
        const auto journal = OpenJournal(folder.Path(), warnings);
        ASSERT_TRUE(journal->IsKeeping());
        const auto steps = testutil::ScriptGame(3);
        testutil::TellSteps(*journal, steps, 0, steps.size(), 3);
        EXPECT_EQ(journal->Games().size(), 1U);
        EXPECT_EQ(journal->TopGames(10).size(), 1U);
    }
    // Counted after the journal has closed, so a second warning while playing or closing would
    // fail the test as well.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("history"), std::string::npos) << warnings[0];

    // The prefix matches whatever follows ".bad-", so the test does not depend on the time the
    // file was set aside.
    const auto aside = Named(folder.Path(), std::string(HISTORY_FILE_NAME) + ".bad-");
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
    EXPECT_EQ(fs::is_directory(aside[0]), wasFolder);
    if (!wasFolder) {
        // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so a failure does not print the
        // whole binary content.
        EXPECT_TRUE(ReadFile(aside[0]) == badContent) << "the bad file changed when it was kept aside";
    }
    EXPECT_EQ(ReadFile(folder.Path() / "settings.json"), savedScores);
    EXPECT_EQ(testutil::IntegrityOf(folder.Path()), "ok");

    // The new history is a good one: a second start warns no more.
    warnings.clear();
    EXPECT_EQ(OpenJournal(folder.Path(), warnings)->Games().size(), 1U);
    EXPECT_TRUE(warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadHistoryFile,
    ::testing::Values(
        BadFile{"Garbage",
                [](const fs::path& file) { WriteFile(file, std::string(5000, '\x5a') + "not sql"); }},
        BadFile{"Empty", [](const fs::path& file) { WriteFile(file, ""); }},
        BadFile{"NewerVersion",
                [](const fs::path& file) {
                    // A readable database whose user_version is 99: what makes it unusable is its
                    // version, not damage. It closes at the end of the lambda, before the journal
                    // opens the path.
                    SixDiceHistory::SqliteDatabase db(file);
                    db.Execute("CREATE TABLE games (id INTEGER PRIMARY KEY); PRAGMA user_version = 99");
                }},
        BadFile{"Truncated",
                [](const fs::path& file) {
                    // Forty games give the file enough content that cutting it in half removes
                    // real data.
                    MakeFinishedGames(file.parent_path(), 40);
                    fs::resize_file(file, fs::file_size(file) / 2);
                }},
        // Too large to be checked whole at every start: its header tells.
        BadFile{"TruncatedLarge",
                [](const fs::path& file) {
                    MakeFinishedGames(file.parent_path(), 2);
                    {
                        // The inner scope closes the database before the file is measured and cut.
                        // The 3,000,000-byte blob makes the file larger than that, so taking
                        // 100,000 bytes off leaves most of it in place.
                        SixDiceHistory::SqliteDatabase db(file);
                        db.Execute("CREATE TABLE padding (bytes BLOB); "
                                   "INSERT INTO padding VALUES (zeroblob(3000000))");
                    }
                    fs::resize_file(file, fs::file_size(file) - 100000);
                }},
        BadFile{"Folder", [](const fs::path& file) { fs::create_directory(file); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(BadHistoryFileReadOnly, IsKeptAsideAndANewHistoryStarts) {
    // Permission bits do not stop root from writing, so the file would still be usable and nothing
    // would be set aside.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes a read-only file anyway";
    }
    testutil::TempFolder folder;
    MakeFinishedGames(folder.Path(), 2);
    const fs::path file = folder.Path() / HISTORY_FILE_NAME;
    // Replaces the whole mode: the owner may read the file but not write it. Its two games are
    // still readable, yet the new history is expected to start empty.
    fs::permissions(file, fs::perms::owner_read);
    std::vector<std::string> warnings;
    EXPECT_TRUE(OpenJournal(folder.Path(), warnings)->Games().empty());
    EXPECT_EQ(warnings.size(), 1U);
    const auto aside = Named(folder.Path(), std::string(HISTORY_FILE_NAME) + ".bad-");
    ASSERT_EQ(aside.size(), 1U);
    fs::permissions(aside[0], fs::perms::owner_all);
}

// The same time stamp is used three times. The plain name comes first, then "-2" once a file has
// that name, then "-3" once a folder has the second: anything at the path counts as taken.
TEST(SetAsideName, NeverNamesAFileThatIsThere) {
    testutil::TempFolder folder;
    const fs::path file = folder.Path() / HISTORY_FILE_NAME;
    const fs::path first = SixDiceHistory::SetAsideName(file, "20261224-110000");
    EXPECT_EQ(first.filename(), "history.sqlite3.bad-20261224-110000");
    WriteFile(first, "x");
    const fs::path second = SixDiceHistory::SetAsideName(file, "20261224-110000");
    EXPECT_EQ(second.filename(), "history.sqlite3.bad-20261224-110000-2");
    fs::create_directory(second);
    EXPECT_EQ(SixDiceHistory::SetAsideName(file, "20261224-110000").filename(),
              "history.sqlite3.bad-20261224-110000-3");
}

TEST(NoHistory, WhereNoneCanBeKeptTheJournalWarnsOnceAndKeepsNothing) {
    testutil::TempFolder folder;
    WriteFile(folder.Path() / "not-a-folder", "");
    std::vector<std::string> warnings;
    // A plain file stands where the data folder should be, so no history can be created under it.
    // A whole game is then told anyway: the queries must answer empty, the statistics must still
    // list all 22 categories, and the warning must not repeat.
    const auto journal = OpenJournal(folder.Path() / "not-a-folder", warnings);
    EXPECT_FALSE(journal->IsKeeping());
    const auto steps = testutil::ScriptGame(4);
    testutil::TellSteps(*journal, steps, 0, steps.size(), 4);
    EXPECT_FALSE(journal->InProgress());
    EXPECT_TRUE(journal->TopGames(10).empty());
    EXPECT_EQ(journal->Statistics().gamesPlayed, 0);
    EXPECT_EQ(journal->Statistics().categories.size(), 22U);
    EXPECT_EQ(warnings.size(), 1U);
}

} // namespace
