// What the game tells its journal, through taps: every completed action in order, each with the state
// it left, told in the frame it happens; a game's start (with the seed of the run's first game), its end
// as finished, and an open game dropped for a new one as abandoned.
#include "GameFixture.h"
#include "GamePlay.h"
#include "MemoryGameJournal.h"

#include "game/SixDiceGameManager.h"

#include <gtest/gtest.h>

namespace SixDiceGame::testing {
namespace {

using Journal = MemoryGameJournal;

// The journal records each call as a variant in one list. Tests index that list where the order
// across kinds matters, and use CallsOf to count or compare calls of one kind. Each test has its
// own journal, so counts start from zero.
class Journalling : public ::testing::Test {
protected:
    // Returns a reference to the live model's state, so it follows the game. A test that needs the
    // state of a given moment must copy it.
    const GameState& State() {
        return game.Object("Canvas/GameManager").GetComponent<SixDiceGameManager>()->Model()->State();
    }

    testutil::TempFolder folder;
    Journal journal;
    GameSession game{folder.Path(), {.seed = 9, .journal = &journal}};
    GamePlay play{game};
};

TEST_F(Journalling, EveryActionIsToldInOrderWithTheStateItLeft) {
    play.StartGame();
    ASSERT_EQ(journal.calls.size(), 1u);
    const auto started = std::get<Journal::Started>(journal.calls[0]);
    EXPECT_EQ(started.seed, 9u);
    EXPECT_EQ(started.state, State());

    play.Roll();
    // Kept as a copy to compare with the second roll, in which the locked die must show the same
    // face.
    const Hand first = game.CurrentHand();
    ASSERT_EQ(journal.calls.size(), 2u);
    const auto rolled = std::get<Journal::Rolled>(journal.calls[1]);
    EXPECT_EQ(rolled.faces, first);
    EXPECT_EQ(rolled.lockedBefore, DiceLocks{});
    EXPECT_EQ(rolled.after, State());

    // Dice are numbered from 1 but the lock array from 0, so die 4 is index 3. The third tap
    // unlocks die 1 again, which leaves only die 4 locked for the next roll.
    game.TapDie(1);
    game.TapDie(4);
    game.TapDie(1);
    const auto locks = journal.CallsOf<Journal::Locked>();
    ASSERT_EQ(locks.size(), 3u) << "each lock and unlock, in the frame of its tap";
    EXPECT_EQ(locks[0].locks, (DiceLocks{true, false, false, false, false, false}));
    EXPECT_EQ(locks[1].locks, (DiceLocks{true, false, false, true, false, false}));
    EXPECT_EQ(locks[2].locks, (DiceLocks{false, false, false, true, false, false}));

    play.Roll();
    const auto second = std::get<Journal::Rolled>(journal.calls.back());
    EXPECT_EQ(second.lockedBefore, (DiceLocks{false, false, false, true, false, false}));
    EXPECT_EQ(second.faces[3], first[3]) << "the locked die kept its face";
    EXPECT_EQ(second.after.rolls.currentRollCount, 2);

    play.Enter(ScoreCategory::Stew);
    const auto entry = std::get<Journal::EntryMade>(journal.calls.back());
    EXPECT_EQ(entry.category, ScoreCategory::Stew);
    // The score is checked against the sheet instead of a fixed number, since it depends on the
    // dice rolled.
    EXPECT_EQ(entry.score, State().scoreSheet.Scores.at(ScoreCategory::Stew));
    EXPECT_FALSE(entry.doubled);
    EXPECT_EQ(entry.after, State());
    EXPECT_EQ(journal.CallsOf<Journal::Ended>().size(), 0u);
}

// The frame in which an action happens is the frame that tells it: it is drawn only after the journal
// heard of it.
TEST_F(Journalling, EachActionIsToldInTheFrameItHappens) {
    play.StartGame();
    // The roll is started by a bare tap so that the test can step the frames itself and look at
    // the journal between them.
    game.TapUi("Canvas/GameManager/Six");
    int frames = 0;
    // The limit of 1000 frames keeps dice that never land from hanging the test; the count after
    // the loop would then fail.
    for (; game.Roller().IsRotating() && frames < 1000; ++frames) {
        ASSERT_TRUE(journal.CallsOf<Journal::Rolled>().empty()) << "told before it landed";
        game.Runner().Step();
    }
    EXPECT_EQ(journal.CallsOf<Journal::Rolled>().size(), 1u) << "the frame the dice landed in told it";

    // The touch goes down without being lifted and a single frame runs, so the lock has to be told
    // on the press and not on the release.
    game.Runner().TouchDown(game.DieScreenPoint(6));
    game.Runner().Step();
    EXPECT_EQ(journal.CallsOf<Journal::Locked>().size(), 1u) << "the lock is told in the frame of the touch";
    game.Runner().TouchUp(game.DieScreenPoint(6));
    game.Runner().Step();
}

TEST_F(Journalling, AFinishedGameIsToldOnceAsFinishedAndTheNextGameBringsNoSeed) {
    const std::int32_t total = play.PlayWholeGame();
    const auto ended = journal.CallsOf<Journal::Ended>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].ending, GameEnding::Finished);
    EXPECT_EQ(ended[0].last.scoreSheet.GetTotalScore(), total);
    // One entry for every category but the bonus, which is never entered by hand.
    EXPECT_EQ(journal.CallsOf<Journal::EntryMade>().size(), 21u);
    EXPECT_FALSE(journal.InProgress());

    game.TapUi("Canvas/GameOver/Again");
    const auto starts = journal.CallsOf<Journal::Started>();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FALSE(starts[1].seed) << "the second game goes on with the seed's sequence: no seed of its own";
    EXPECT_EQ(journal.CallsOf<Journal::Ended>().size(), 1u) << "a finished game is not abandoned";
}

TEST_F(Journalling, AGameDroppedForANewOneIsToldAsAbandoned) {
    play.StartGame();
    game.TapUi("Canvas/ExitGame");
    game.TapUi("Canvas/MainPanel/Yes"); // nothing in it: dropped without a question
    play.Roll();
    // A copy, because the state behind State() becomes that of the new game once this one is
    // dropped.
    const GameState rolled = State();
    game.TapUi("Canvas/ExitGame");
    game.TapUi("Canvas/MainPanel/Yes");
    // The one ending so far belongs to the first, untouched game. The rolled game may be told as
    // ended only after the confirm button.
    EXPECT_EQ(journal.CallsOf<Journal::Ended>().size(), 1u) << "the question is not answered yet";
    game.CloseTip();
    const auto ended = journal.CallsOf<Journal::Ended>();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].ending, GameEnding::Abandoned);
    EXPECT_EQ(ended[1].ending, GameEnding::Abandoned);
    // The ending carries the state as it stood before the drop, not the empty one of the game that
    // replaces it.
    EXPECT_EQ(ended[1].last, rolled);
    // The first game and its two replacements make three starts, and with two endings exactly one
    // game stays open.
    EXPECT_EQ(journal.CallsOf<Journal::Started>().size(), 3u);
    // An assertion that stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(journal.InProgress());
    EXPECT_EQ(journal.InProgress()->state, State());
}

} // namespace
} // namespace SixDiceGame::testing
