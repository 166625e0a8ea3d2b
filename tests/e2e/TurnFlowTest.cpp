// The turn flow's states as a player meets them: what a category tap does before the first roll, while
// the dice turn and during the automatic roll's delay; the zero-score confirmation; leaving mid-turn.
#include "GamePlay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/AudioPlayer.h"
#include "rules/CategoryHelp.h"
#include "rules/DiceEvaluator.h"

#include <fmt/ranges.h>

#include <functional>

namespace SixDiceGame::testing {
namespace {

class TurnFlow : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    GameSession game{folder.Path()};
    GamePlay play{game};

    // A tap that must only explain the category: the tip shows its introduction, nothing is entered.
    void ExpectTapExplains(ScoreCategory cat) {
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        const std::string previewBefore = game.PreviewOf(CategoryToEnglish(cat));
        game.TapUi(ButtonPath(cat));
        EXPECT_TRUE(game.TipShown());
        EXPECT_EQ(game.TipText(), GetCategoryIntroduction(cat));
        EXPECT_FALSE(game.IsShown("Canvas/ShowTip/Image/No")) << "a plain tip has no cancel button";
        EXPECT_EQ(game.PreviewOf(CategoryToEnglish(cat)), previewBefore);
        EXPECT_TRUE(game.Object(ButtonPath(cat)).GetComponent<engine::Button>()->interactable);
        game.CloseTip();
        EXPECT_FALSE(game.TipShown());
    }

    // An open category in which the hand on the table scores nothing.
    ScoreCategory ZeroCategory() {
        for (ScoreCategory cat : ALL_CATEGORIES) {
            if (cat != ScoreCategory::Bonus && DiceEvaluator::CalculateScore(cat, game.CurrentHand()) == 0) {
                return cat;
            }
        }
        ADD_FAILURE() << "the hand scores everywhere";
        return ScoreCategory::SixOfAKind;
    }
};

TEST_F(TurnFlow, SceneStartShowsTheTitleAndAnEmptyBoard) {
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    EXPECT_FALSE(game.TipShown());
    EXPECT_FALSE(game.IsShown("Canvas/GameOver"));
    EXPECT_FALSE(game.IsShown("Canvas/AddCount"));
    EXPECT_FALSE(game.IsShown("Canvas/ScoreDouble"));
    EXPECT_FALSE(game.IsShown("Canvas/SelectionBG"));
    EXPECT_EQ(game.PreviewOf("Bonus"), "");
}

TEST_F(TurnFlow, TapsBeforeTheFirstRollAndWhileTheDiceTurnOnlyExplain) {
    play.StartGame();
    ExpectTapExplains(ScoreCategory::Ones);
    ExpectTapExplains(ScoreCategory::Bonus);

    game.TapUi("Canvas/GameManager/Six");
    game.Runner().RunFor(0.5);
    ASSERT_TRUE(game.Roller().IsRotating());
    ExpectTapExplains(ScoreCategory::Stew);
    game.WaitForDiceToStop();
    play.ExpectPreviewsMatchRules();
}

TEST_F(TurnFlow, TapDuringTheAutomaticRollDelayOnlyExplains) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    ExpectTapExplains(ScoreCategory::DiceDao);
    play.WaitForAutomaticRoll();
    play.ExpectPreviewsMatchRules();
}

TEST_F(TurnFlow, FilledCategoryIsGreyedAndKeepsItsValueThroughLaterRolls) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    play.WaitForAutomaticRoll();
    const std::string entered = game.PreviewOf("Stew");
    game.TapUi(ButtonPath(ScoreCategory::Stew));
    EXPECT_FALSE(game.TipShown()) << "a filled button takes no taps";
    play.Roll();
    EXPECT_EQ(game.PreviewOf("Stew"), entered);
    const engine::Color grey =
        game.Object(ButtonPath(ScoreCategory::Stew)).GetComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(grey.r, 0.6f);
    EXPECT_FLOAT_EQ(grey.g, 0.6f);
}

TEST_F(TurnFlow, ZeroScoreAsksFirstThenCancelKeepsTheTurnAndConfirmEntersZero) {
    play.StartGame();
    play.Roll();
    const ScoreCategory zero = ZeroCategory();
    const Hand hand = game.CurrentHand();
    game.TapUi(ButtonPath(zero));
    ASSERT_TRUE(game.TipShown());
    ASSERT_TRUE(game.IsShown("Canvas/ShowTip/Image/No"));
    const std::string dice = fmt::format("{}", fmt::join(hand, "-"));
    EXPECT_EQ(game.TipText(), "当前组合不适配，确认记分吗？\n原因：当前点数 " + dice +
                                  " 未满足该牌型的规则要求\n" + GetCategoryIntroduction(zero));
    const engine::Color orange = game.Object("Canvas/ShowTip/Image/Text").GetComponent<engine::Text>()->color;
    EXPECT_EQ(orange, (engine::Color{1.0f, 0.68f, 0.15f, 1.0f}));

    game.TapUi("Canvas/ShowTip/Image/No");
    EXPECT_FALSE(game.TipShown());
    EXPECT_EQ(game.PreviewOf(CategoryToEnglish(zero)), "");
    play.ExpectPreviewsMatchRules();
    EXPECT_TRUE(game.Roller().HasRolled()) << "cancel leaves the turn as it was";

    play.Enter(zero); // asks again; this time the test confirms
    EXPECT_EQ(game.PreviewOf(CategoryToEnglish(zero)), "0");
    EXPECT_FALSE(game.Roller().HasRolled()) << "a zero entry closes the turn like any other";
    // The next plain tip puts the confirm button back alone, with the plain close handler.
    ExpectTapExplains(ScoreCategory::Bonus);
}

TEST_F(TurnFlow, ScoringCategoriesAreMarkedWithTwoEffectsEach) {
    play.StartGame();
    play.Roll();
    game.Runner().Step();
    std::size_t scoring = 0;
    std::size_t frames = 0;
    std::size_t pulses = 0;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        engine::SceneObject& button = game.Object(ButtonPath(cat));
        const bool scores =
            cat != ScoreCategory::Bonus && DiceEvaluator::CalculateScore(cat, game.CurrentHand()) > 0;
        scoring += scores ? 1 : 0;
        for (std::size_t i = 0; i < button.ChildCount(); ++i) {
            const std::string& name = button.Child(i).Name();
            frames += name == "SelectionBG_Effect" ? 1U : 0U;
            pulses += name == "SelectionScale_Effect" ? 1U : 0U;
        }
        if (scores) {
            EXPECT_EQ(button.Child(0).Name(), "SelectionBG_Effect") << "the frame draws beneath the button";
            EXPECT_EQ(button.Child(1).Name(), "SelectionScale_Effect");
        }
    }
    EXPECT_EQ(frames, scoring);
    EXPECT_EQ(pulses, scoring);

    play.Enter(ScoreCategory::Stew);
    game.Runner().Step();
    for (ScoreCategory cat : ALL_CATEGORIES) {
        EXPECT_EQ(game.Object(ButtonPath(cat)).FindChild("SelectionBG_Effect"), nullptr)
            << "an entry clears them";
    }
}

TEST_F(TurnFlow, ExitMidTurnLeavesTheGameUntouched) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    // The automatic roll is waiting: leave now, and come back to it.
    game.TapUi("Canvas/ExitGame");
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    game.TapUi("Canvas/MainPanel/Continue");
    play.WaitForAutomaticRoll();
    play.ExpectPreviewsMatchRules();
    EXPECT_NE(game.PreviewOf("Stew"), "");

    game.TapUi("Canvas/ExitGame");
    play.StartGame(); // a new game replaces the one left behind
    EXPECT_EQ(game.PreviewOf("Stew"), "");
    EXPECT_FALSE(game.Roller().HasRolled());
}

TEST_F(TurnFlow, ANewGameStartedDuringTheAutomaticRollDelayWaitsForThePlayersRoll) {
    play.StartGame();
    play.Roll();
    play.Enter(ScoreCategory::Stew);
    game.TapUi("Canvas/ExitGame");
    play.StartGame();
    game.Runner().RunFor(3.0);
    EXPECT_FALSE(game.Roller().HasRolled()) << "the first roll of a game is the player's";
    EXPECT_EQ(game.PreviewOf("Stew"), "");
}

// Frames from the press of Roll (the end of its tap) until the dice land.
int FramesUntilTheDiceLand(GameSession& game) {
    game.TapUi("Canvas/GameManager/Six");
    int frames = 0;
    for (; game.Roller().IsRotating() && frames < 1000; ++frames) {
        game.Runner().Step();
    }
    return frames;
}

// A game left through the exit button with a roll still to come, and a new game started: the old roll
// must end there, whether its dice turn or it waits for its delay.
struct LeftWithARoll {
    const char* what;
    // Brings a fresh game to its roll and taps the exit button; the start button's tap (two frames)
    // follows at once.
    std::function<void(GameSession&, GamePlay&)> leave;
};

TEST(ANewGame, EndsTheRollOfTheGameLeftBehindWithoutAHandOrEffects) {
    const auto exit = [](GameSession& game) { game.TapUi("Canvas/ExitGame"); };
    const std::vector<LeftWithARoll> cases = {
        {"the player's roll just started",
         [&](GameSession& game, GamePlay&) {
             game.TapUi("Canvas/GameManager/Six");
             exit(game);
         }},
        {"the player's roll mid-turn",
         [&](GameSession& game, GamePlay&) {
             game.TapUi("Canvas/GameManager/Six");
             game.Runner().RunFor(1.0);
             exit(game);
         }},
        {"the player's roll one frame before it lands",
         [&](GameSession& game, GamePlay&) {
             const int frames = FramesUntilTheDiceLand(game);
             game.TapUi("Canvas/GameManager/Six"); // the second roll of the turn lands as the first did
             game.Runner().StepFrames(frames - 7); // exit, start and its confirmation take two frames each
             exit(game);
         }},
        {"the automatic roll mid-turn",
         [&](GameSession& game, GamePlay& play) {
             play.Roll();
             play.Enter(ScoreCategory::Stew);
             ASSERT_TRUE(game.Runner().RunUntil([&] { return game.Roller().IsRotating(); }, 1.0));
             game.Runner().RunFor(1.0);
             exit(game);
         }},
        {"the automatic roll waiting for the player's roll to land",
         [&](GameSession& game, GamePlay& play) {
             play.Roll();
             play.Enter(ScoreCategory::Stew);
             game.TapUi("Canvas/GameManager/Six");
             game.Runner().RunFor(1.0);
             exit(game);
         }},
    };
    for (const LeftWithARoll& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempFolder folder;
        GameSession game(folder.Path(), {.seed = 4});
        GamePlay play(game);
        play.StartGame();
        c.leave(game, play);
        auto* rollSound = game.Object("Canvas/GameManager").GetComponent<engine::AudioPlayer>();
        ASSERT_TRUE(game.Roller().IsRotating()) << "the case must leave dice turning";
        ASSERT_TRUE(rollSound->IsPlaying());

        play.StartGame();
        EXPECT_FALSE(game.Roller().IsRotating());
        EXPECT_FALSE(rollSound->IsPlaying());
        const Hand resting = game.FacesOnTable();
        EXPECT_EQ(resting, game.CurrentHand()) << "every die rests on a face, and the roller knows which";
        game.Runner().RunFor(3.0);
        EXPECT_EQ(game.FacesOnTable(), resting) << "the dice stay at rest";
        EXPECT_FALSE(game.Roller().HasRolled()) << "no roll reached the new game";
        std::vector<std::string> marked;
        for (ScoreCategory cat : ALL_CATEGORIES) {
            if (!game.PreviewOf(CategoryToEnglish(cat)).empty() ||
                game.Object(ButtonPath(cat)).FindChild("SelectionBG_Effect")) {
                marked.push_back(CategoryEnumeratorName(cat));
            }
        }
        EXPECT_EQ(marked, std::vector<std::string>{}) << "previews or effects of the old roll";
        game.TapDie(1);
        EXPECT_EQ(game.TipText(), "请先点击投掷按钮（ROLL）开始游戏");
        game.CloseTip();

        play.Roll(); // the first roll of the new game is the player's, from a full budget
        EXPECT_EQ(game.Roller().GetRemainingRolls(), 2);
        play.ExpectPreviewsMatchRules();
        play.ExpectDiceShowHand();
    }
}

} // namespace
} // namespace SixDiceGame::testing
