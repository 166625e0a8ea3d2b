// The window's developer keys, pressed in the headless runner: F5 plays the game to its end from the
// title panel, F6 adds the generated scoreboard under the canvas.
#include "GameFixture.h"

#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "tools/DeveloperKeys.h"

#include <gtest/gtest.h>

namespace SixDiceGame::testing {
namespace {

void PressKey(GameSession& game, engine::Key key) {
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
    game.Runner().Step();
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
    game.Runner().Step();
}

TEST(DeveloperKeys, F5StartsAGameFromTheTitleAndPlaysItToTheEnd) {
    testutil::TempFolder folder;
    GameSession game(folder.Path(), {.seed = 4});
    DeveloperKeys::Install(game.Engine()).stepDelay = 0.0f;
    PressKey(game, engine::Key::F5);
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    const auto finished = [&] {
        return game.Runner().Log().Contains(engine::LogLevel::Info,
                                            "游戏结束！所有类别已填满。共进行了 21 回合。");
    };
    ASSERT_TRUE(game.Runner().RunUntil(finished, 300.0));
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
}

TEST(DeveloperKeys, F6AddsTheGeneratedPanelUnderTheCanvas) {
    testutil::TempFolder folder;
    GameSession game(folder.Path());
    DeveloperKeys::Install(game.Engine());
    PressKey(game, engine::Key::F6);
    engine::SceneObject& panel = game.Object("Canvas/ScoreboardPanel_22Buttons");
    EXPECT_EQ(panel.GetComponentsInChildren<engine::Button>(true).size(), 22u);
    EXPECT_TRUE(game.Runner().Log().Contains(engine::LogLevel::Info,
                                             "Generated 22 buttons in ScoreboardPanel_22Buttons."));
}

} // namespace
} // namespace SixDiceGame::testing
