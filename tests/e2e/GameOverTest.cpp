// The end of a game through taps: the header behind the game-over panel shows the best as it now
// stands, a new best is marked on the panel, and one tap starts the next game.
#include "GamePlay.h"

#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace SixDiceGame::testing {
namespace {

// Plays whole seeded games through GamePlay and compares the panel, the header and the sheet with
// the total it returns. The first test repeats one seed against several stored bests, each in a
// fresh folder and session, so the stored best is the only thing that varies. The second stays in
// one session and carries the first game's total into the next game as its best.
constexpr std::int32_t SEED_ONE_TOTAL = 357; // the game seed 1 plays, pinned by the whole-game tests

TEST(GameOver, TheHeaderShowsTheBestAtOnceAndOnlyAStrictlyBetterTotalIsMarkedANewRecord) {
    struct Case {
        std::int32_t storedBest;
        bool newRecord;
    };
    // With a total of 357, stored bests of 0 and 356 are beaten, an equal 357 is not, and 500
    // stays ahead. The header then expects 357 in the first three cases and 500 in the last.
    for (const Case& c :
         {Case{0, true}, Case{SEED_ONE_TOTAL - 1, true}, Case{SEED_ONE_TOTAL, false}, Case{500, false}}) {
        SCOPED_TRACE("stored best " + std::to_string(c.storedBest));
        testutil::TempFolder folder;
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the session starts on that folder.
        std::ofstream(folder.Path() / engine::SETTINGS_FILE_NAME)
            << nlohmann::json{{"HighScore", c.storedBest}}.dump();
        GameSession game(folder.Path(), {.seed = 1});
        EXPECT_FALSE(game.IsShown("Canvas/GameOver/NewRecord"));
        GamePlay play(game, c.storedBest);
        ASSERT_EQ(play.PlayWholeGame(), SEED_ONE_TOTAL);
        ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
        const std::int32_t best = std::max(c.storedBest, SEED_ONE_TOTAL);
        EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(SEED_ONE_TOTAL, best));
        EXPECT_EQ(game.IsShown("Canvas/GameOver/NewRecord"), c.newRecord);
        if (c.newRecord) {
            engine::SceneObject& badge = game.Object("Canvas/GameOver/NewRecord");
            // Read before any more frames run: the badge starts larger than its final size and
            // must be exactly at scale 1 a second later.
            EXPECT_GT(badge.LocalScale().x, 1.0f) << "the badge lands on the panel";
            game.Runner().RunFor(1.0);
            EXPECT_EQ(badge.LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
        }
        EXPECT_EQ(game.TextOf("Canvas/GameOver/NewRecord/Text"), "新纪录！");
    }
}

TEST(GameOver, TheNextGameButtonStartsAFreshGameInOneTap) {
    testutil::TempFolder folder;
    GameSession game(folder.Path(), {.seed = 3});
    GamePlay first(game);
    const std::int32_t total = first.PlayWholeGame();
    ASSERT_TRUE(game.IsShown("Canvas/GameOver/Again"));
    EXPECT_EQ(game.TextOf("Canvas/GameOver/Again/Text"), "再来一局");

    game.TapUi("Canvas/GameOver/Again");
    EXPECT_FALSE(game.IsShown("Canvas/GameOver"));
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    // The folder started empty, so the first game's total is now the best.
    EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, total));
    EXPECT_EQ(game.TextOf(GRAND_TOTAL), "0");
    EXPECT_EQ(game.TextOf(UPPER_SUBTOTAL), "0/63");
    for (ScoreCategory cat : ALL_CATEGORIES) {
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        EXPECT_TRUE(game.Object(ButtonPath(cat)).GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(game.PreviewOf(CategoryToEnglish(cat)), "");
    }
    EXPECT_FALSE(game.Roller().HasRolled()) << "the first roll of a game is the player's";
    EXPECT_EQ(game.RollPips(), "●●●");

    // StartGame is not called, because the tap on Again has already begun the game; a new GamePlay
    // brings an empty model sheet to match it.
    GamePlay second(game, total);
    second.Roll();
    second.ExpectPreviewsMatchRules();
    second.Enter(second.ChooseCategory());
}

} // namespace
} // namespace SixDiceGame::testing
