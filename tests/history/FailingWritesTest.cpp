// A full or failing disk while the game plays: the calls still return, the player is warned once, and
// the game resumes from the last action that was stored.
#include "FailingVfs.h"
#include "JournalTestSupport.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testutil::FailingVfs;

// Makes the disk fail under a running journal and checks what the player is told and what
// survives. A FailingVfs becomes SQLite's default layer before the journal opens, and Fail
// switches its writes between working and failing while a scripted game is told. The failure kind
// is global state, so the test sets it back before it expects storing to work again. The same body
// runs for a full disk and for an I/O error.
class FailingWrites : public ::testing::TestWithParam<FailingVfs::Failure> {};

TEST_P(FailingWrites, WarnOnceAndLeaveTheLastStoredStateResumable) {
    testutil::TempFolder folder;
    // Declared before every journal, so it is the default layer when they open their files and is
    // destroyed after they have closed them.
    const FailingVfs vfs;
    const auto steps = testutil::ScriptGame(5);
    const std::size_t stored = 20;
    std::vector<std::string> warnings;
    {
        const auto journal = testutil::OpenJournal(folder.Path(), warnings);
        testutil::TellSteps(*journal, steps, 0, stored, 5);
        // Gets steps 0 to 19 onto the disk before the writes start to fail; without it, some of
        // them could still be waiting and be lost too.
        journal->Flush();
        FailingVfs::Fail(GetParam());
        testutil::TellSteps(*journal, steps, stored, steps.size(), 5);
        journal->Flush();
        EXPECT_EQ(warnings.size(), 1U);
        FailingVfs::Fail(FailingVfs::Failure::None);
        // The rest of that game is not stored, even once the disk works again.
        EXPECT_EQ(journal->InProgress()->state, steps[stored - 1].after);
    }
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("goes on"), std::string::npos) << warnings[0];

    warnings.clear();
    const auto journal = testutil::OpenJournal(folder.Path(), warnings);
    const auto left = journal->InProgress();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->state, steps[stored - 1].after);
    EXPECT_EQ(left->locks, steps[stored - 1].locks);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(testutil::IntegrityOf(folder.Path()), "ok");

    // With the disk back, the next game is stored whole.
    const auto next = testutil::ScriptGame(6);
    testutil::TellSteps(*journal, next, 0, next.size(), 6);
    // The interrupted game stays in the list as the first one, so the new game is at index 1.
    ASSERT_EQ(journal->Games().size(), 2U);
    EXPECT_EQ(journal->Games()[1].ending, SixDiceHistory::RecordedEnding::Finished);
    EXPECT_EQ(journal->Actions(journal->Games()[1].id).size(), next.size() - 1);
}

TEST(FailingWritesAfterABadFile, AreToldToo) {
    testutil::TempFolder folder;
    std::ofstream(folder.Path() / SixDiceHistory::HISTORY_FILE_NAME) << "not a database";
    const FailingVfs vfs;
    std::vector<std::string> warnings;
    const auto journal = testutil::OpenJournal(folder.Path(), warnings);
    // Switched on only after opening, so the new history can still be created. The first warning
    // is then about the bad file and the second about the failing writes.
    FailingVfs::Fail(FailingVfs::Failure::DiskFull);
    const auto steps = testutil::ScriptGame(8);
    testutil::TellSteps(*journal, steps, 0, steps.size(), 8);
    journal->Flush();
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("could not be used"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("stopped storing"), std::string::npos) << warnings[1];
}

INSTANTIATE_TEST_SUITE_P(Disk, FailingWrites,
                         ::testing::Values(FailingVfs::Failure::DiskFull, FailingVfs::Failure::IoError),
                         [](const auto& paramInfo) {
                             return paramInfo.param == FailingVfs::Failure::DiskFull ? "Full" : "IoError";
                         });

} // namespace
