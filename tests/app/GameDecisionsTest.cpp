// A stored game's decisions as the review weighs them: the rolls that kept dice, with the locks they
// kept, and the entries, each with the state the game was in, read back from a history the journal wrote.
#include "app/GameDecisions.h"
#include "JournalTestSupport.h"
#include "ScriptedGame.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testutil::ScriptedStep;

TEST(GameDecisions, EachKeepingRollAndEachEntryWithTheStateBeforeIt) {
    testutil::TempFolder folder;
    std::vector<std::string> warnings;
    const auto journal = testutil::OpenJournal(folder.Path(), warnings);
    const std::vector<ScriptedStep> steps = testutil::ScriptGame(2);
    testutil::TellSteps(*journal, steps, 0, steps.size(), 2);
    const auto actions = journal->Actions(journal->Games()[0].id);
    const std::vector<SixDiceGame::GameDecision> decisions = SixDiceApp::DecisionsOf(actions);

    std::vector<SixDiceGame::GameDecision> expected;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const SixDiceGame::GameState& before = steps[i - 1].after;
        if (steps[i].kind == ScriptedStep::Kind::Roll && before.rolls.currentRollCount > 0) {
            expected.push_back({before, steps[i].locks});
        } else if (steps[i].kind == ScriptedStep::Kind::Entry) {
            expected.push_back({before, steps[i].category});
        }
    }
    ASSERT_EQ(decisions.size(), expected.size());
    int entries = 0;
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        EXPECT_EQ(decisions[i].before, expected[i].before) << "decision " << i;
        EXPECT_EQ(decisions[i].choice, expected[i].choice) << "decision " << i;
        entries += std::holds_alternative<SixDiceGame::ScoreCategory>(decisions[i].choice) ? 1 : 0;
    }
    EXPECT_EQ(entries, 21);
    EXPECT_GT(decisions.size(), 21U) << "the scripted game keeps dice now and then";
}

} // namespace
