// The desktop keys in the headless runner: Space and Enter roll, 1-6 lock and unlock, Esc leaves, the
// dialogs' confirm and cancel keys, the focus that Tab and the arrows move, and a key does nothing a tap
// at the same place would not do.
#include "game/KeyboardShortcuts.h"

#include "GameFixture.h"
#include "GamePlay.h"
#include "game/SixDiceGameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace SixDiceGame::testing {
namespace {

// Injects key events into a headless game session, steps its frames and checks the outcome in the
// state a player's tap would change: dice, rolls, panels, tips and the keyboard focus. Press puts
// a key's way down and its release in separate frames, then runs more frames before anything is
// checked; the other key helpers build on it. Focused turns the current focus into a text to
// compare. The dialog test makes a session of its own for each case, and the quit test injects its
// events itself because it asks in the very frame the key goes down.
class KeyboardShortcutsTest : public ::testing::Test {
protected:
    void Press(engine::Key key) {
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
        game_.Runner().Step();
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
        game_.Runner().StepFrames(3);
    }
    void PressTimes(engine::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            Press(key);
        }
    }
    void PressChord(engine::Key held, engine::Key key) {
        // Not stepped yet, so the first frame of Press delivers both keys, the held one first. It
        // stays down until Press has finished.
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, held});
        Press(key);
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, held});
        game_.Runner().Step();
    }
    void StartGame() {
        game_.TapUi("Canvas/MainPanel/Yes");
        ASSERT_FALSE(game_.IsShown("Canvas/MainPanel"));
    }
    const KeyboardFocus& Focus() { return game_.Engine().GetScene().FindFirst<KeyboardShortcuts>()->Focus(); }
    // "die N", the focused button's name, or "" without a focus.
    std::string Focused() {
        const std::optional<FocusTarget>& target = Focus().Current();
        if (!target) {
            return "";
        }
        // A die number of 0 means the target is a button, so the button pointer is followed only
        // then.
        return target->die != 0 ? "die " + std::to_string(target->die) : target->button->Name();
    }

    // Declared before the session, which is given its path, so the folder is made first and
    // removed last.
    testutil::TempFolder data_;
    GameSession game_{data_.Path()};
};

TEST_F(KeyboardShortcutsTest, SpaceAndEnterRollLikeTheRollButton) {
    StartGame();
    Press(engine::Key::Space);
    // The check comes a few frames after the key, when the dice may be turning or already down, so
    // either one shows that a roll began.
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
    // All six are looked at, so a key that locked a neighbour too would fail.
    for (int die = 1; die <= 6; ++die) {
        SCOPED_TRACE(die);
        EXPECT_EQ(game_.IsDieLocked(die), die == 2 || die == 6);
    }
    // The same key again unlocks, and the lock on die 6 must not go with it.
    Press(engine::Key::Digit2);
    EXPECT_FALSE(game_.IsDieLocked(2));
    EXPECT_TRUE(game_.IsDieLocked(6));
}

TEST_F(KeyboardShortcutsTest, BeforeTheFirstRollADigitShowsTheSameTipAsATap) {
    StartGame();
    Press(engine::Key::Digit1);
    EXPECT_FALSE(game_.IsDieLocked(1));
    EXPECT_TRUE(game_.TipShown());
    // Kept as a copy, since this tip is closed before the tap brings up the one to compare.
    const std::string tip = game_.TipText();
    game_.CloseTip();
    game_.TapDie(1);
    EXPECT_EQ(game_.TipText(), tip);
}

TEST_F(KeyboardShortcutsTest, EscapeOnAFreshGameGoesBackToTheTitleWhereEnterAndSpaceStart) {
    StartGame();
    Press(engine::Key::Escape);
    EXPECT_TRUE(game_.IsShown("Canvas/MainPanel"));
    EXPECT_FALSE(game_.TipShown());
    Press(engine::Key::Escape); // the title has nothing to cancel
    EXPECT_TRUE(game_.IsShown("Canvas/MainPanel"));
    for (engine::Key start : {engine::Key::Enter, engine::Key::Space}) {
        Press(start);
        EXPECT_FALSE(game_.IsShown("Canvas/MainPanel"));
        EXPECT_FALSE(game_.Roller().HasRolled())
            << "the key starts the game, the first roll is still to come";
        // Nothing has been rolled, so Escape is enough to bring the title back for the next key.
        Press(engine::Key::Escape);
        ASSERT_TRUE(game_.IsShown("Canvas/MainPanel"));
    }
}

TEST_F(KeyboardShortcutsTest, EscapeMidGameKeepsTheGameAndTheNewGameQuestionAnswersTheKeys) {
    StartGame();
    Press(engine::Key::Space);
    game_.WaitForDiceToStop();
    Press(engine::Key::Escape);
    EXPECT_FALSE(game_.TipShown()) << "leaving loses nothing: no question";
    ASSERT_TRUE(game_.IsShown("Canvas/MainPanel"));
    Press(engine::Key::Enter); // Start, with a game in progress
    ASSERT_TRUE(game_.TipShown());
    EXPECT_EQ(game_.TipText(), SixDiceGameManager::NEW_GAME_QUESTION);
    Press(engine::Key::Escape); // cancel
    EXPECT_FALSE(game_.TipShown());
    EXPECT_TRUE(game_.IsShown("Canvas/MainPanel"));
    EXPECT_EQ(game_.Roller().GetRemainingRolls(), 2);
    // The first Enter asks the question again, the second answers it.
    Press(engine::Key::Enter);
    Press(engine::Key::Enter); // confirm
    EXPECT_FALSE(game_.TipShown());
    EXPECT_FALSE(game_.IsShown("Canvas/MainPanel"));
    EXPECT_FALSE(game_.Roller().HasRolled()) << "a new game";
}

// Each dialog, opened as a player would, and what its keys do.
struct DialogCase {
    const char* what;
    std::function<void(GameSession&, GamePlay&)> open;
    engine::Key key;
    std::function<void(GameSession&, GamePlay&)> expect;
};

TEST_F(KeyboardShortcutsTest, EnterAndSpaceConfirmAndEscapeCancelsEveryDialog) {
    const auto introduction = [](GameSession& game, GamePlay& play) {
        play.StartGame();
        game.TapUi(ButtonPath(ScoreCategory::Stew)); // before a roll: the category's introduction
    };
    const auto zeroScore = [](GameSession& game, GamePlay& play) {
        play.StartGame();
        play.Roll();
        // The question is about entering 0, so the case needs a first roll that is not six of a
        // kind.
        game.TapUi(ButtonPath(ScoreCategory::SixOfAKind));
    };
    const auto gameOver = [](GameSession&, GamePlay& play) { play.PlayWholeGame(); };
    const auto tipClosedInGame = [](GameSession& game, GamePlay&) {
        EXPECT_FALSE(game.TipShown());
        EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    };
    const auto sixOfAKindFilled = [&](bool filled) {
        // The flag is copied because this check runs after the function that made it has returned.
        return [&, filled](GameSession& game, GamePlay&) {
            EXPECT_FALSE(game.TipShown());
            EXPECT_EQ(game.Engine().GetScene().FindFirst<SixDiceGameManager>()->IsCategoryFilled(
                          ScoreCategory::SixOfAKind),
                      filled);
        };
    };
    const auto backOnTheTitle = [](GameSession& game, GamePlay&) {
        EXPECT_FALSE(game.IsShown("Canvas/GameOver"));
        EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    };
    const std::vector<DialogCase> cases = {
        {"an introduction, Enter", introduction, engine::Key::Enter, tipClosedInGame},
        {"an introduction, Esc closes it", introduction, engine::Key::Escape, tipClosedInGame},
        {"the zero-score confirmation, Space enters 0", zeroScore, engine::Key::Space,
         sixOfAKindFilled(true)},
        {"the zero-score confirmation, Esc", zeroScore, engine::Key::Escape, sixOfAKindFilled(false)},
        {"the game-over panel, Enter", gameOver, engine::Key::Enter, backOnTheTitle},
        {"the game-over panel, Esc closes it", gameOver, engine::Key::Escape, backOnTheTitle},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder and a session for each case, so no game or filled category carries over. The
        // fixture's own session takes no part.
        testutil::TempFolder folder;
        GameSession game(folder.Path(), {.seed = 5});
        GamePlay play(game);
        c.open(game, play);
        ASSERT_TRUE(game.TipShown() || game.IsShown("Canvas/GameOver"));
        // The same events and frames as Press, which works on the fixture's session and cannot be
        // used for this one.
        game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, c.key});
        game.Runner().Step();
        game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, c.key});
        game.Runner().StepFrames(3);
        c.expect(game, play);
    }
}

TEST_F(KeyboardShortcutsTest, TabWalksCategoriesDiceAndRollSkippingFilledOnes) {
    StartGame();
    // The buttons in the order the scene gives them, which is the order Tab is expected to follow.
    const std::vector<engine::Button*> board =
        game_.Object("Canvas/ScoreboardPanel").GetComponentsInChildren<engine::Button>(false);
    ASSERT_EQ(board.size(), 22u);
    EXPECT_EQ(Focused(), "");
    Press(engine::Key::Tab);
    EXPECT_EQ(Focused(), board[0]->Owner().Name());
    // One press has reached index 0, so 21 more end on index 21, the last of the 22.
    PressTimes(engine::Key::Tab, 21);
    EXPECT_EQ(Focused(), board[21]->Owner().Name());
    Press(engine::Key::Tab);
    EXPECT_EQ(Focused(), "die 1");
    PressTimes(engine::Key::Tab, 5);
    EXPECT_EQ(Focused(), "die 6");
    Press(engine::Key::Tab); // the boosters are not shown before their date
    // Six is the object name of the Roll button, tapped below as Canvas/GameManager/Six.
    EXPECT_EQ(Focused(), "Six");
    Press(engine::Key::Tab);
    EXPECT_EQ(Focused(), board[0]->Owner().Name()) << "round again";
    PressChord(engine::Key::Shift, engine::Key::Tab);
    EXPECT_EQ(Focused(), "Six");

    // A filled category takes no more taps: the walk passes it by.
    PressChord(engine::Key::Shift, engine::Key::Tab);
    Press(engine::Key::Space); // focus on die 6: Space taps it, and before a roll that is a tip
    EXPECT_TRUE(game_.TipShown());
    // While the tip is up Enter closes it and does not tap the focused die.
    Press(engine::Key::Enter);
    EXPECT_EQ(Focused(), "die 6") << "a tip leaves the focus where it was";
    game_.TapUi("Canvas/GameManager/Six");
    game_.WaitForDiceToStop();
    game_.TapUi(ButtonPath(ScoreCategory::Stew));
    game_.Runner().StepFrames(3);
    ASSERT_TRUE(
        game_.Engine().GetScene().FindFirst<SixDiceGameManager>()->IsCategoryFilled(ScoreCategory::Stew));
    std::vector<std::string> walked;
    // Enough presses to meet each category still open: from die 6 the first goes to Roll and the
    // other 21 to the 21 open ones; with no focus the walk would begin with those 21.
    for (std::size_t i = 0; i < board.size(); ++i) {
        Press(engine::Key::Tab);
        walked.push_back(Focused());
    }
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "Stew"), 0);
}

TEST_F(KeyboardShortcutsTest, ArrowsGoToTheNearestElementOnScreenInTheirDirection) {
    StartGame();
    struct Step {
        engine::Key key;
        const char* focused;
    };
    // Each step starts from the focus the one before left, so their order matters. On the screen
    // dice 1 to 3 stand above 4 to 6 and Roll lies below them: from die 4 Up gives 1, then Right
    // gives 2.
    const Step steps[] = {
        {engine::Key::Up, "Six"},   // no focus yet: the arrows start on Roll
        {engine::Key::Down, "Six"}, // nothing below Roll
        {engine::Key::Up, "die 5"}, // the near row of dice, middle
        {engine::Key::Left, "die 4"},  {engine::Key::Up, "die 1"},   {engine::Key::Right, "die 2"},
        {engine::Key::Right, "die 3"}, {engine::Key::Down, "die 6"}, {engine::Key::Down, "Six"},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focused(), step.focused);
    }
    // From Roll the three presses pass die 5 and die 2 and then leave the dice.
    Press(engine::Key::Up);
    Press(engine::Key::Up);
    Press(engine::Key::Up); // from the far row of dice up onto the score sheet
    // Which category is nearest is left open, it only has to be one on the sheet.
    const std::string onSheet = Focused();
    EXPECT_NE(game_.Object("Canvas/ScoreboardPanel").FindChild(onSheet), nullptr) << onSheet;
}

TEST_F(KeyboardShortcutsTest, EnterActsOnTheFocusedElementAsATapWould) {
    StartGame();
    Press(engine::Key::Up); // Roll
    Press(engine::Key::Enter);
    game_.WaitForDiceToStop();
    EXPECT_EQ(game_.Roller().GetRemainingRolls(), 2);
    Press(engine::Key::Up); // die 5
    Press(engine::Key::Enter);
    EXPECT_TRUE(game_.IsDieLocked(5));
    // With a focus on a die, Space taps that die too and does not roll.
    Press(engine::Key::Space);
    EXPECT_FALSE(game_.IsDieLocked(5));
    // Stew, the last category, scores every hand: Enter enters it.
    Press(engine::Key::Down);              // Roll
    for (int back = 0; back < 8; ++back) { // the six dice, the sheet's last row (Six of a Kind), Stew
        PressChord(engine::Key::Shift, engine::Key::Tab);
    }
    ASSERT_EQ(Focused(), "Stew");
    // Read before the entry, to check that the score entered is the one that was shown.
    const std::string preview = game_.PreviewOf("Stew");
    Press(engine::Key::Enter);
    EXPECT_TRUE(
        game_.Engine().GetScene().FindFirst<SixDiceGameManager>()->IsCategoryFilled(ScoreCategory::Stew));
    EXPECT_EQ(game_.PreviewOf("Stew"), preview);
}

TEST_F(KeyboardShortcutsTest, TheFocusFrameSurroundsItsElementUnderTheDialogs) {
    StartGame();
    engine::Engine& engine = game_.Engine();
    const auto frameRect = [&] {
        // Layout has to run first, or the rectangle could be that of the focus before.
        engine.RunLayout();
        return game_.Object("Canvas/KeyboardFocus").GetComponent<engine::RectTransform>()->ScreenRect();
    };
    Press(engine::Key::Tab);
    ASSERT_TRUE(game_.IsShown("Canvas/KeyboardFocus"));
    const engine::Rect button = game_.Object("Canvas/ScoreboardPanel/" + Focused())
                                    .GetComponent<engine::RectTransform>()
                                    ->ScreenRect();
    const engine::Rect around = frameRect();
    EXPECT_TRUE(around.Contains(button.min) && around.Contains(button.max));
    PressChord(engine::Key::Shift, engine::Key::Tab); // back round to Roll
    PressChord(engine::Key::Shift, engine::Key::Tab);
    ASSERT_EQ(Focused(), "die 6");
    EXPECT_TRUE(frameRect().Contains(game_.DieScreenPoint(6)));
    const engine::SceneObject& frame = game_.Object("Canvas/KeyboardFocus");
    // Siblings are drawn in order, so the lower index puts the frame beneath the tip.
    EXPECT_LT(frame.SiblingIndex(), game_.Object("Canvas/ShowTip").SiblingIndex());
    Press(engine::Key::Escape); // a fresh game: leaves at once, and the title takes the focus away
    EXPECT_FALSE(game_.IsShown("Canvas/KeyboardFocus"));
    EXPECT_EQ(Focused(), "");
}

TEST_F(KeyboardShortcutsTest, ControlQAsksToQuitQAloneDoesNot) {
    // A reference, so each question below is about the frame last stepped.
    const engine::Input& input = game_.Engine().GetInput();
    // Press would not do here: it releases the key and runs more frames before the question could
    // be asked.
    game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, engine::Key::Q});
    game_.Runner().Step();
    EXPECT_FALSE(KeyboardShortcuts::QuitAsked(input));
    // Q goes up first so that Control is tried alone, and Q can go down anew while Control is
    // held.
    game_.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, engine::Key::Q});
    game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, engine::Key::Control});
    game_.Runner().Step();
    EXPECT_FALSE(KeyboardShortcuts::QuitAsked(input));
    game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, engine::Key::Q});
    game_.Runner().Step();
    EXPECT_TRUE(KeyboardShortcuts::QuitAsked(input));
}

} // namespace
} // namespace SixDiceGame::testing
