// The Roll button through a turn: pips for the rolls left, dimmed when none is left and back with the
// next turn, and a visible turn of every unlocked die on each roll, whatever face it lands on.
#include "GamePlay.h"

#include "engine/core/Quaternion.h"

#include <array>
#include <cmath>

namespace SixDiceGame::testing {
namespace {

constexpr const char* BUDGET_TIP = "已达到最大投掷次数，无法继续投掷！请选择一个牌型计分开始新一局";

class RollButton : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    GameSession game{folder.Path()};
    GamePlay play{game};

    engine::Quaternion DieRotation(int number) {
        return game.Object("DiceList/" + std::to_string(number)).WorldRotation();
    }
};

TEST_F(RollButton, ThePipsCountTheRollsLeftAndTheSpentButtonDimsUntilTheNextTurn) {
    EXPECT_EQ(game.RollPips(), "●●●");
    play.StartGame();
    EXPECT_EQ(game.RollPips(), "●●●");
    EXPECT_FALSE(game.RollButtonDimmed());
    for (const char* pips : {"●●○", "●○○"}) {
        play.Roll();
        EXPECT_EQ(game.RollPips(), pips);
        EXPECT_FALSE(game.RollButtonDimmed());
    }
    play.Roll();
    EXPECT_EQ(game.RollPips(), "○○○");
    EXPECT_TRUE(game.RollButtonDimmed());

    game.TapUi("Canvas/GameManager/Six"); // dimmed, not dead: the tap still says why nothing rolls
    EXPECT_EQ(game.TipText(), BUDGET_TIP);
    game.CloseTip();

    play.Enter(play.ChooseCategory());
    EXPECT_EQ(game.RollPips(), "●●●") << "the next turn has its whole budget";
    EXPECT_FALSE(game.RollButtonDimmed());
    play.WaitForAutomaticRoll();
    EXPECT_EQ(game.RollPips(), "●●○");
}

// The turn's apparent motion is what a player sees: from frame to frame the smallest rotation that
// leads from one orientation to the next, summed over the roll.
TEST_F(RollButton, AReRollTurnsEveryUnlockedDieAFullRevolutionEvenWhenItLandsOnTheSameFace) {
    play.StartGame();
    play.Roll();
    const Hand before = game.CurrentHand();
    game.TapDie(1);
    ASSERT_TRUE(game.IsDieLocked(1));

    const engine::Quaternion lockedAtStart = DieRotation(1);
    std::array<engine::Quaternion, 6> last;
    std::array<float, 6> seen{};
    for (std::size_t die = 0; die < 6; ++die) {
        last[die] = DieRotation(static_cast<int>(die) + 1);
    }
    game.TapUi("Canvas/GameManager/Six");
    ASSERT_TRUE(game.Roller().IsRotating());
    for (int frame = 0; frame < 600 && game.Roller().IsRotating(); ++frame) {
        game.Runner().Step();
        for (std::size_t die = 1; die < 6; ++die) { // die 1 is locked
            const engine::Quaternion now = DieRotation(static_cast<int>(die) + 1);
            const float dot = std::min(1.0f, std::abs(engine::Quaternion::Dot(now, last[die])));
            seen[die] += 2.0f * std::acos(dot) * 57.29578f;
            last[die] = now;
        }
    }
    ASSERT_FALSE(game.Roller().IsRotating());
    const Hand after = game.CurrentHand();

    int sameFace = 0;
    for (std::size_t die = 1; die < 6; ++die) {
        SCOPED_TRACE("die " + std::to_string(die + 1));
        sameFace += before[die] == after[die] ? 1 : 0;
        EXPECT_GE(seen[die], 360.0f);
    }
    EXPECT_GE(sameFace, 1) << "this seed's re-roll lands some die on the face it showed";
    EXPECT_TRUE(DieRotation(1) == lockedAtStart) << "a locked die does not move";
    EXPECT_EQ(after[0], before[0]);
}

} // namespace
} // namespace SixDiceGame::testing
