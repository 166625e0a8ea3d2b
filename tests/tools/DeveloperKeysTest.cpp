// The window's developer keys, pressed in the headless runner: F5 plays the game to its end from the
// title panel (or hands the game elsewhere), F6 adds the generated scoreboard under the canvas and takes
// it away; a scene without them installed answers neither.
#include "GameFixture.h"

#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"
#include "tools/DeveloperKeys.h"
#include "tools/GameAutoTester.h"

#include <gtest/gtest.h>

namespace SixDiceGame::testing {
namespace {

// The press and the release each get a step of their own, so the effect of the key can be checked
// as soon as this returns. Sending the release also lets the same key be pressed again later.
void PressKey(GameSession& game, engine::Key key) {
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
    game.Runner().Step();
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
    game.Runner().Step();
}

TEST(DeveloperKeys, F5StartsAGameFromTheTitleAndPlaysItToTheEnd) {
    testutil::TempFolder folder;
    GameSession game(folder.Path(), {.seed = 4});
    // Install returns the installed component, so its delay can be changed before the first key
    // arrives.
    DeveloperKeys::Install(game.Engine()).stepDelay = 0.0f;
    PressKey(game, engine::Key::F5);
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    // The line reports 21 turns: the sheet has 22 categories, but the bonus is never entered by a
    // turn.
    const auto finished = [&] {
        return game.Runner().Log().Contains(engine::LogLevel::Info,
                                            "游戏结束！所有类别已填满。共进行了 21 回合。");
    };
    ASSERT_TRUE(game.Runner().RunUntil(finished, 300.0));
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
}

TEST(DeveloperKeys, F6AddsTheGeneratedPanelUnderTheCanvasAndF6AgainTakesItAway) {
    testutil::TempFolder folder;
    GameSession game(folder.Path());
    DeveloperKeys::Install(game.Engine());
    PressKey(game, engine::Key::F6);
    engine::SceneObject& panel = game.Object("Canvas/ScoreboardPanel_22Buttons");
    EXPECT_EQ(panel.GetComponentsInChildren<engine::Button>(true).size(), 22u);
    EXPECT_TRUE(game.Runner().Log().Contains(engine::LogLevel::Info,
                                             "Generated 22 buttons in ScoreboardPanel_22Buttons."));
    PressKey(game, engine::Key::F6);
    // The panel must be gone from the canvas, not just hidden, so the test looks for the child
    // itself and expects null.
    EXPECT_EQ(game.Engine().GetScene().Find("Canvas")->FindChild("ScoreboardPanel_22Buttons"), nullptr);
    // A third press shows that removal leaves the keys ready to generate the panel anew.
    PressKey(game, engine::Key::F6);
    EXPECT_NE(game.Engine().GetScene().Find("Canvas")->FindChild("ScoreboardPanel_22Buttons"), nullptr);
}

TEST(DeveloperKeys, F5HandsTheGameElsewhereWhenToldAndNothingHerePlaysOrIsSaved) {
    testutil::TempFolder folder;
    GameSession game(folder.Path(), {.seed = 4});
    int handedOver = 0;
    DeveloperKeys& keys = DeveloperKeys::Install(game.Engine());
    keys.stepDelay = 0.0f;
    // The callback replaces the local auto-play, and the counter shows that one press calls it
    // once.
    keys.autoPlayElsewhere = [&handedOver] { ++handedOver; };
    PressKey(game, engine::Key::F5);
    EXPECT_EQ(handedOver, 1);
    // A game started here by mistake would need time to show itself, so the scene runs on before
    // the checks. With no delay between steps, such a game would have left the title panel and
    // added a tester.
    game.Runner().RunFor(30.0);
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel")) << "no game was started here";
    EXPECT_EQ(game.Engine().GetScene().FindFirst<GameAutoTester>(), nullptr);
    EXPECT_FALSE(game.Engine().GetSettings().HasKey(HIGH_SCORE_KEY));
    EXPECT_FALSE(game.Engine().GetSettings().HasKey(HISTORICAL_TOTAL_KEY));
}

// Install is not called here, which is the one difference from the tests above. The extra running
// time would reveal a late reaction to either key.
TEST(DeveloperKeys, TheGameSceneAloneAnswersNeitherKey) {
    testutil::TempFolder folder;
    GameSession game(folder.Path());
    PressKey(game, engine::Key::F5);
    PressKey(game, engine::Key::F6);
    game.Runner().RunFor(5.0);
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    EXPECT_EQ(game.Engine().GetScene().Find("Canvas")->FindChild("ScoreboardPanel_22Buttons"), nullptr);
    EXPECT_EQ(game.Engine().GetScene().FindFirst<GameAutoTester>(), nullptr);
}

} // namespace
} // namespace SixDiceGame::testing
