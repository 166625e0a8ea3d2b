// Leaving through the exit button: a game in progress asks first, and only the confirm button drops it;
// a game with nothing in it yet goes at once.
#include "GameFixture.h"
#include "GamePlay.h"

#include "game/SixDiceGameManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace SixDiceGame::testing {
namespace {

// What a player sees of a game: every preview, the header, the dice, their locks and the rolls left.
struct Table {
    std::vector<std::string> previews;
    std::string header;
    Hand faces;
    std::vector<bool> locks;
    std::int32_t rollsLeft = 0;

    friend bool operator==(const Table&, const Table&) = default;
};

Table Look(GameSession& game) {
    Table table;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        table.previews.push_back(game.PreviewOf(CategoryToEnglish(cat)));
    }
    table.header = game.TextOf("Canvas/ScoreBoard/Text");
    table.faces = game.FacesOnTable();
    for (int die = 1; die <= 6; ++die) {
        table.locks.push_back(game.IsDieLocked(die));
    }
    table.rollsLeft = game.Roller().GetRemainingRolls();
    return table;
}

class Leaving : public ::testing::Test {
protected:
    void Exit() { game.TapUi("Canvas/ExitGame"); }

    testutil::TempFolder folder;
    GameSession game{folder.Path(), {.seed = 3}};
    GamePlay play{game};
};

TEST_F(Leaving, AFreshGameIsLeftAtOnce) {
    play.StartGame();
    Exit();
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    EXPECT_FALSE(game.TipShown());
}

TEST_F(Leaving, AGameInProgressAsksAndCancelKeepsItExactly) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    play.WaitForAutomaticRoll();
    game.TapDie(2);
    const Table before = Look(game);

    Exit();
    ASSERT_TRUE(game.TipShown());
    EXPECT_EQ(game.TipText(), SixDiceGameManager::LEAVE_QUESTION);
    EXPECT_TRUE(game.IsShown("Canvas/ShowTip/Image/No"));
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    game.TapUi("Canvas/ShowTip/Image/No");
    EXPECT_FALSE(game.TipShown());
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    EXPECT_EQ(Look(game), before);

    play.Roll(); // the game goes on where it was
    EXPECT_EQ(game.Roller().GetRemainingRolls(), before.rollsLeft - 1);
    EXPECT_TRUE(game.IsDieLocked(2));
}

TEST_F(Leaving, ConfirmLeavesAsTheExitButtonAlwaysDid) {
    play.StartGame();
    play.Roll();
    Exit();
    ASSERT_TRUE(game.TipShown());
    game.CloseTip(); // the confirm button
    EXPECT_FALSE(game.TipShown());
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    play.StartGame(); // a new game replaces the one left behind
    EXPECT_FALSE(game.Roller().HasRolled());
    EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, 0));
}

TEST_F(Leaving, ASingleRollIsAGameInProgressAlready) {
    play.StartGame();
    game.TapUi("Canvas/GameManager/Six");
    Exit(); // the dice still turn
    EXPECT_TRUE(game.TipShown());
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
}

} // namespace
} // namespace SixDiceGame::testing
