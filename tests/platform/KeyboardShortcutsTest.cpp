// The desktop keys in the headless runner: Space and Enter roll, 1-6 lock and unlock, Esc shows the
// title panel, and a key does nothing a tap at the same place would not do.
#include "game/KeyboardShortcuts.h"

#include "GameFixture.h"

#include <gtest/gtest.h>

namespace SixDiceGame::testing {
namespace {

class KeyboardShortcutsTest : public ::testing::Test {
protected:
    void Press(engine::Key key) {
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
        game_.Runner().Step();
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
        game_.Runner().StepFrames(3);
    }
    void StartGame() {
        game_.TapUi("Canvas/MainPanel/Yes");
        ASSERT_FALSE(game_.IsShown("Canvas/MainPanel"));
    }

    testutil::TempFolder data_;
    GameSession game_{data_.Path()};
};

TEST_F(KeyboardShortcutsTest, SpaceAndEnterRollLikeTheRollButton) {
    StartGame();
    Press(engine::Key::Space);
    EXPECT_TRUE(game_.Roller().IsRotating() || game_.Roller().HasRolled());
    game_.WaitForDiceToStop();
    EXPECT_EQ(game_.Roller().GetRemainingRolls(), 2);
    Press(engine::Key::Enter);
    game_.WaitForDiceToStop();
    EXPECT_EQ(game_.Roller().GetRemainingRolls(), 1);
}

TEST_F(KeyboardShortcutsTest, DigitKeysLockAndUnlockTheirDieOnly) {
    StartGame();
    Press(engine::Key::Space);
    game_.WaitForDiceToStop();
    Press(engine::Key::Digit2);
    Press(engine::Key::Digit6);
    for (int die = 1; die <= 6; ++die) {
        SCOPED_TRACE(die);
        EXPECT_EQ(game_.IsDieLocked(die), die == 2 || die == 6);
    }
    Press(engine::Key::Digit2);
    EXPECT_FALSE(game_.IsDieLocked(2));
    EXPECT_TRUE(game_.IsDieLocked(6));
}

TEST_F(KeyboardShortcutsTest, BeforeTheFirstRollADigitShowsTheSameTipAsATap) {
    StartGame();
    Press(engine::Key::Digit1);
    EXPECT_FALSE(game_.IsDieLocked(1));
    EXPECT_TRUE(game_.TipShown());
    const std::string tip = game_.TipText();
    game_.CloseTip();
    game_.TapDie(1);
    EXPECT_EQ(game_.TipText(), tip);
}

TEST_F(KeyboardShortcutsTest, EscapeGoesBackToTheTitleAndKeysThereDoNothing) {
    StartGame();
    Press(engine::Key::Escape);
    EXPECT_TRUE(game_.IsShown("Canvas/MainPanel"));
    Press(engine::Key::Space); // the title panel covers the Roll button
    EXPECT_FALSE(game_.Roller().HasRolled());
}

} // namespace
} // namespace SixDiceGame::testing
