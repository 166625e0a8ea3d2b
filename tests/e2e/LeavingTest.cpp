// Leaving a game and starting anew: the exit button goes to the title at once and keeps the game, which
// the title offers to continue exactly as it was; Start while a game is in progress asks first, and only
// its confirm button drops the game for a new one. A game with nothing in it yet is dropped at once.
#include "GameFixture.h"
#include "GamePlay.h"

#include "game/SixDiceGameManager.h"

#include <gtest/gtest.h>

namespace SixDiceGame::testing {
namespace {

constexpr const char* CONTINUE = "Canvas/MainPanel/Continue";

class Leaving : public ::testing::Test {
protected:
    void Exit() { game.TapUi("Canvas/ExitGame"); }
    void Start() { game.TapUi("Canvas/MainPanel/Yes"); }

    testutil::TempFolder folder;
    GameSession game{folder.Path(), {.seed = 3}};
    GamePlay play{game};
};

TEST_F(Leaving, TheTitleOffersToContinueOnlyWhileAGameIsOpen) {
    EXPECT_FALSE(game.IsShown(CONTINUE)) << "no game yet";
    play.StartGame();
    Exit();
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    EXPECT_FALSE(game.TipShown());
    EXPECT_TRUE(game.IsShown(CONTINUE));
    game.TapUi(CONTINUE);
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    Exit();
    Start(); // nothing in it yet: no question
    EXPECT_FALSE(game.TipShown());
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
}

TEST_F(Leaving, ExitKeepsTheGameAndContinueTakesItUpExactly) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    play.WaitForAutomaticRoll();
    game.TapDie(2);
    const Table before = Look(game);

    Exit();
    EXPECT_FALSE(game.TipShown()) << "nothing is lost by leaving: no question";
    ASSERT_TRUE(game.IsShown(CONTINUE));
    game.TapUi(CONTINUE);
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    EXPECT_EQ(Look(game), before);

    play.Roll(); // the game goes on where it was
    EXPECT_EQ(game.Roller().GetRemainingRolls(), before.state.rolls.Remaining() - 1);
    EXPECT_TRUE(game.IsDieLocked(2));
}

TEST_F(Leaving, TheAutomaticRollWaitsForThePlayersReturn) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    Exit(); // in the delay before the next turn's automatic roll
    game.Runner().RunFor(3.0);
    EXPECT_FALSE(game.Roller().HasRolled()) << "no roll under the title";
    game.TapUi(CONTINUE);
    play.WaitForAutomaticRoll();
}

TEST_F(Leaving, StartWhileAGameIsInProgressAsksAndCancelKeepsIt) {
    play.StartGame();
    play.Roll();
    const Table before = Look(game);
    Exit();
    Start();
    ASSERT_TRUE(game.TipShown()) << "the question shows over the title";
    EXPECT_EQ(game.TipText(), SixDiceGameManager::NEW_GAME_QUESTION);
    EXPECT_TRUE(game.IsShown("Canvas/ShowTip/Image/No"));
    game.TapUi("Canvas/ShowTip/Image/No");
    EXPECT_FALSE(game.TipShown());
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    ASSERT_TRUE(game.IsShown(CONTINUE));
    game.TapUi(CONTINUE);
    EXPECT_EQ(Look(game), before);
}

TEST_F(Leaving, ConfirmDropsTheGameForANewOne) {
    play.StartGame();
    play.Roll();
    Exit();
    Start();
    ASSERT_TRUE(game.TipShown());
    game.CloseTip(); // the confirm button
    EXPECT_FALSE(game.TipShown());
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    EXPECT_FALSE(game.Roller().HasRolled());
    EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, 0));
}

TEST_F(Leaving, ASingleRollIsAGameInProgressAlready) {
    play.StartGame();
    game.TapUi("Canvas/GameManager/Six");
    Exit(); // the dice still turn
    EXPECT_FALSE(game.TipShown());
    Start();
    EXPECT_TRUE(game.TipShown());
}

} // namespace
} // namespace SixDiceGame::testing
