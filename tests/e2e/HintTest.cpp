// The hint through taps and keys, with an advisor whose answer the test writes: the button and the solve's
// progress on it, a keep outlined on the dice, an entry, a tapped category's cost, and the decisions the
// game keeps for its review.
#include "FakeAdvisor.h"
#include "GamePlay.h"

#include "engine/services/Input.h"
#include "game/HintText.h"
#include "game/KeyboardFocus.h"
#include "game/SixDiceGameManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace SixDiceGame::testing {
namespace {

// Drives the hint button, its card and the outlines on the dice against a fake source whose advice
// and progress each test sets, so the expected texts follow from known numbers. The fixture starts
// a game, hands the source to the manager and steps a frame; a test then sets an answer before it
// opens the hint. The fake advisor records the states it was asked about, which lets tests check
// both the question and that none was put. The last test leaves the hint closed and reads the
// decisions the manager recorded.
constexpr const char* BUTTON = "Canvas/Hint";
constexpr const char* CARD = "Canvas/HintCard";
constexpr const char* CARD_TEXT = "Canvas/HintCard/Text";
// Position 0 is die 1, so this keeps dice 1 and 3.
constexpr DiceKeep FIRST_AND_THIRD{true, false, true, false, false, false};

class Hint : public ::testing::Test {
protected:
    void SetUp() override {
        play.StartGame();
        Manager().SetHintSource(source);
        // The button follows the source from the next frame on, so one has to pass before a test
        // looks at it.
        game.Runner().Step();
    }

    SixDiceGameManager& Manager() { return *game.Engine().GetScene().FindFirst<SixDiceGameManager>(); }
    void Answer(Advice advice) {
        // The advice is captured by value, so it outlives the caller's temporary; every state
        // asked about gets the same answer.
        source->advisor.SetAnswer([advice](const GameState&) { return advice; });
    }
    bool Outlined(int die) {
        engine::SceneObject* canvas = game.Engine().GetScene().Find("Canvas");
        engine::SceneObject* outline = canvas->FindChild("HintKeep" + std::to_string(die));
        // An outline that does not exist counts as not shown, which is why this avoids
        // GameSession::Object and its failure on a missing path.
        return outline && outline->ActiveInHierarchy();
    }
    void PressH() {
        game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, engine::Key::H});
        game.Runner().Step();
        game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, engine::Key::H});
        game.Runner().StepFrames(3);
    }

    // Members are built in this order and destroyed in reverse: the session needs the folder's
    // path, play needs the session, and the folder outlives both.
    testutil::TempFolder folder;
    GameSession game{folder.Path(), GameOptions{.seed = 5}};
    GamePlay play{game};
    std::shared_ptr<testutil::FakeHintSource> source = std::make_shared<testutil::FakeHintSource>();
};

// Uses a session of its own because the Hint fixture hands in a source during SetUp, and this test
// needs the state before that.
TEST(HintButton, ShowsOnlyOnceTheAppHandsInASource) {
    testutil::TempFolder folder;
    GameSession game{folder.Path()};
    GamePlay(game).StartGame();
    game.Runner().Step();
    EXPECT_FALSE(game.IsShown(BUTTON));
    game.Engine().GetScene().FindFirst<SixDiceGameManager>()->SetHintSource(
        std::make_shared<testutil::FakeHintSource>());
    game.Runner().Step();
    EXPECT_TRUE(game.IsShown(BUTTON));
    EXPECT_EQ(game.TextOf(BUTTON + std::string("/Text")), "提示");
}

TEST_F(Hint, TheButtonShowsTheSolvesProgressUntilTheTableIsReady) {
    EXPECT_FALSE(game.IsShown("Canvas/Hint/Progress"));
    // The percentage is cut, not rounded: 0.427 reads 42%, where rounding would give 43%. The bar
    // follows the same whole percent, so its anchor is 0.42 and not 0.427.
    source->progress = 0.427;
    game.Runner().Step();
    ASSERT_TRUE(game.IsShown("Canvas/Hint/Progress"));
    EXPECT_EQ(game.TextOf("Canvas/Hint/Progress"), "42%");
    EXPECT_FLOAT_EQ(game.Object("Canvas/Hint/Bar").GetComponent<engine::RectTransform>()->anchorMax.x, 0.42f);
    source->progress.reset();
    game.Runner().Step();
    EXPECT_FALSE(game.IsShown("Canvas/Hint/Progress"));
    EXPECT_FALSE(game.IsShown("Canvas/Hint/Bar"));
}

TEST_F(Hint, BeforeTheFirstRollItSaysToRollAndWhileTheDiceTurnItWaits) {
    game.TapUi(BUTTON);
    EXPECT_TRUE(game.IsShown(CARD));
    EXPECT_EQ(game.TextOf(CARD_TEXT), ROLL_FIRST_TEXT);
    // Closes the card first, so that the check after the third tap shows that no card opened while
    // the dice turned.
    game.TapUi(BUTTON);
    game.TapUi("Canvas/GameManager/Six");
    ASSERT_TRUE(game.Roller().IsRotating());
    game.TapUi(BUTTON);
    EXPECT_FALSE(game.IsShown(CARD));
    // Covers both openings: neither the advice to roll first nor the tap during the roll consulted
    // the advisor.
    EXPECT_TRUE(source->advisor.asked.empty());
}

TEST_F(Hint, TheBestKeepIsOutlinedOnTheDiceAndTheEstimateSaysHowFarTheSolveHasCome) {
    // The keep at 250.0 beats entering Sixes at 240.0, so the card must name the keep.
    Answer({false, {{FIRST_AND_THIRD, 250.0}}, {{ScoreCategory::Sixes, 240.0}}});
    source->progress = 0.42;
    play.Roll();
    const Hand hand = game.CurrentHand();
    game.TapUi(BUTTON);
    ASSERT_TRUE(game.IsShown(CARD));
    // The card lists the kept faces in ascending order, not die order: a 5 on die 1 and a 2 on die
    // 3 read "2 5". minmax returns references, which stay valid because hand is a local variable.
    const auto [low, high] = std::minmax(hand[0], hand[2]);
    EXPECT_EQ(game.TextOf(CARD_TEXT),
              fmt::format("估算（完整解算中 42%）\n最佳：保留 {} {} 再投\n期望总分 250.0", low, high));
    for (int die = 1; die <= 6; ++die) {
        EXPECT_EQ(Outlined(die), die == 1 || die == 3) << "die " << die;
    }
    ASSERT_EQ(source->advisor.asked.size(), 1u);
    EXPECT_EQ(source->advisor.asked.back(), Manager().Model()->State())
        << "asked about the hand on the table";
    // Rolling takes the hint away with the hand it spoke of.
    play.Roll();
    EXPECT_FALSE(game.IsShown(CARD));
    EXPECT_FALSE(Outlined(1));
}

TEST_F(Hint, ATappedCategoryShowsItsCostInsteadOfEnteringAndASecondTapEntersIt) {
    play.Roll();
    const ScoreCategory scoring = *play.BestOpenCategory();
    // The best category must differ from the tapped one, or there would be no cost to show;
    // DiceDao steps in when the tapped one is Stew.
    const ScoreCategory best = scoring == ScoreCategory::Stew ? ScoreCategory::DiceDao : ScoreCategory::Stew;
    Answer({true, {}, {{best, 200.0}, {scoring, 187.5}}});
    game.TapUi(BUTTON);
    EXPECT_EQ(game.TextOf(CARD_TEXT), "最佳：记入 " + CategoryToChinese(best) + "\n期望总分 200.0");
    EXPECT_FALSE(Outlined(1));
    // The cost is 200.0 - 187.5 = 12.5. The tapped category scores for this hand, so the second
    // tap enters it without the confirmation a zero needs.
    game.TapUi(ButtonPath(scoring));
    EXPECT_EQ(game.TextOf(CARD_TEXT), "记入 " + CategoryToChinese(scoring) +
                                          "：期望总分 187.5\n比最佳少 12.5 分\n" + TAP_AGAIN_TO_ENTER);
    EXPECT_FALSE(Manager().IsCategoryFilled(scoring));
    game.TapUi(ButtonPath(scoring));
    EXPECT_TRUE(Manager().IsCategoryFilled(scoring));
    EXPECT_FALSE(game.IsShown(CARD));
}

TEST_F(Hint, KeyHOpensAndClosesTheHintAsItsButtonDoes) {
    Answer({true, {}, {{ScoreCategory::DiceDao, 120.0}}});
    play.Roll();
    PressH();
    EXPECT_TRUE(game.IsShown(CARD));
    EXPECT_EQ(game.TextOf(CARD_TEXT),
              "最佳：记入 " + CategoryToChinese(ScoreCategory::DiceDao) + "\n期望总分 120.0");
    PressH();
    EXPECT_FALSE(game.IsShown(CARD));
}

TEST_F(Hint, TheKeyboardFocusReachesTheButtonJustBeforeRoll) {
    const std::vector<FocusTarget> targets = KeyboardFocus::Targets(game.Engine());
    // Checked first because size() - 2 is unsigned and would wrap around on a shorter list.
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[targets.size() - 2].button.Get(), &game.Object(BUTTON));
    EXPECT_EQ(targets.back().button.Get(), &game.Object("Canvas/GameManager/Six"));
}

TEST_F(Hint, TheGameKeepsEachKeepRolledWithAndEachEntryForItsReview) {
    play.Roll(); // a turn's first roll keeps nothing: no decision
    EXPECT_TRUE(Manager().Decisions().empty());
    // Copied by value before the move, so later rolls cannot change what the recorded decision is
    // compared with.
    const GameState beforeKeep = Manager().Model()->State();
    game.TapDie(2);
    game.TapDie(5);
    play.Roll();
    const GameState beforeEntry = Manager().Model()->State();
    const ScoreCategory cat = play.ChooseCategory();
    play.Enter(cat);
    const std::vector<GameDecision>& decisions = Manager().Decisions();
    // The count shows that the taps on the dice add no decision of their own: one comes from the
    // reroll and one from the entry. Dice 2 and 5 are positions 1 and 4 of the keep.
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_EQ(decisions[0].before, beforeKeep);
    EXPECT_EQ(decisions[0].choice, Move(DiceKeep{false, true, false, false, true, false}));
    EXPECT_EQ(decisions[1].before, beforeEntry);
    EXPECT_EQ(decisions[1].choice, Move(cat));
}

} // namespace
} // namespace SixDiceGame::testing
