// Whole games through taps: every category entered, previews and bonus checked against the rules,
// the saved scores written at game over and read back by the next run of the program.
#include "GamePlay.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "rules/DiceEvaluator.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace SixDiceGame::testing {
namespace {

// Each test gives a GameSession a temporary folder, usually lets GamePlay enter the categories,
// and compares the header text with the scores in the settings file of that folder. Where
// SavedSettings reads that file, the session sits in an inner block, so it has ended before the
// file is parsed. The first test then starts a second session on the same folder to show that the
// best score comes back. The later tests begin from a prepared, damaged or unusable store.
nlohmann::json SavedSettings(const std::filesystem::path& folder) {
    std::ifstream in(folder / engine::SETTINGS_FILE_NAME);
    return nlohmann::json::parse(in);
}

// One row of the parameterised test. The seed fixes the game, so the total can be compared exactly
// and not just bounded.
struct SeededGame {
    std::uint32_t seed;
    bool reachesBonus;
    std::int32_t total; // pinned: the same seed plays the same game on every machine

    // GoogleTest finds this friend through the argument's type and uses it to show the parameter,
    // so a failure names the seed.
    friend void PrintTo(const SeededGame& game, std::ostream* out) { *out << "seed " << game.seed; }
};

class WholeGame : public ::testing::TestWithParam<SeededGame> {};

TEST_P(WholeGame, EveryCategoryEnteredThenScoresSavedAndReadBack) {
    testutil::TempFolder folder;
    // Declared outside the block because it is still needed after the session has ended.
    std::int32_t total = 0;
    {
        GameSession game(folder.Path(), {.seed = GetParam().seed});
        EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, 0));
        GamePlay play(game);
        total = play.PlayWholeGame();
        EXPECT_EQ(play.Model().Scores.at(ScoreCategory::Bonus), GetParam().reachesBonus ? 80 : 0);
        EXPECT_EQ(play.Model().GetFilledCount(), 22);
        EXPECT_EQ(total, GetParam().total);

        ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
        EXPECT_EQ(game.TextOf("Canvas/GameOver/Text"),
                  "所有类别已填满。\n获得分数：<color=red>" + std::to_string(total) + " </color>");
        EXPECT_TRUE(game.Runner().Log().Contains(engine::LogLevel::Info,
                                                 "游戏已经结束，获得分数：" + std::to_string(total)));
        // The header behind the panel already shows the new best.
        EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(total, total));
        // The extra second gives a delayed automatic roll time to start, so the check below can
        // catch one.
        game.Runner().RunFor(1.0);
        EXPECT_FALSE(game.Roller().HasRolled()) << "no automatic roll after the last entry";

        game.TapUi("Canvas/GameOver/Yes");
        EXPECT_FALSE(game.IsShown("Canvas/GameOver"));
        EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    }
    const nlohmann::json saved = SavedSettings(folder.Path());
    // The folder began empty, so a single game is both the best and the whole lifetime sum: 357 in
    // both fields for seed 1.
    EXPECT_EQ(saved.at("HighScore"), total);
    EXPECT_EQ(saved.at("HistoricalTotalScore"), total);

    // No game is played in this run, so its seed has no effect on the header: the current score is
    // 0 and the best comes from the file.
    GameSession secondRun(folder.Path(), {.seed = 99});
    EXPECT_EQ(secondRun.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, total));
}

// Seed 1 earns the 80 point bonus and seed 3 misses it, so both outcomes of the bonus check are
// covered.
INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame,
                         ::testing::Values(SeededGame{1, true, 357}, SeededGame{3, false, 169}));

} // namespace
} // namespace SixDiceGame::testing

namespace SixDiceGame::testing {
namespace {

// Seed 1 scores 357, which is below the stored 500. The lifetime sum has room for only 47 more:
// 2147483600 + 357 would be 2147483957, so it must stop at 2147483647 and not wrap to a negative
// number.
TEST(SavedScores, ALowerTotalKeepsTheBestAndTheLifetimeSumStopsAtTheLargestValue) {
    testutil::TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the session opens it.
    std::ofstream(folder.Path() / engine::SETTINGS_FILE_NAME)
        << R"({"HighScore": 500, "HistoricalTotalScore": 2147483600})";
    {
        GameSession game(folder.Path(), {.seed = 1});
        EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, 500));
        GamePlay play(game, 500);
        EXPECT_EQ(play.PlayWholeGame(), 357);
    }
    const nlohmann::json saved = SavedSettings(folder.Path());
    EXPECT_EQ(saved.at("HighScore"), 500);
    EXPECT_EQ(saved.at("HistoricalTotalScore"), 2147483647);
}

// Each round damages one key and leaves the other valid. The header must still show 0 and 0, so
// with a bad HistoricalTotalScore the intact best of 200 is not used either.
TEST(SavedScores, ANegativeSavedScoreIsABrokenStoreKeptAsideAndNamed) {
    for (const char* key : {"HighScore", "HistoricalTotalScore"}) {
        SCOPED_TRACE(key);
        testutil::TempFolder folder;
        nlohmann::json damaged = {{"HighScore", 200}, {"HistoricalTotalScore", 900}};
        damaged[key] = -5;
        std::ofstream(folder.Path() / engine::SETTINGS_FILE_NAME) << damaged.dump();
        GameSession game(folder.Path(), {.seed = 1});
        EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, 0));
        EXPECT_EQ(game.Runner().Log().Count(engine::LogLevel::Warning, key), 1u);
        // Read while the session is still running, so the copy must already exist after start-up.
        // Comparing parsed values makes the layout of the text irrelevant.
        std::ifstream aside(folder.Path() / (std::string(engine::SETTINGS_FILE_NAME) + ".bad"));
        EXPECT_EQ(nlohmann::json::parse(aside), damaged);
    }
}

TEST(SavedScores, AStoreThatCannotBeSavedIsReportedAndTheGameGoesOn) {
    testutil::TempFolder folder;
    // A path that is a regular file cannot hold a settings file, whatever the permissions of the
    // user running the test.
    const std::filesystem::path notAFolder = folder.Path() / "file";
    std::ofstream(notAFolder) << "a file where the data folder should be";
    GameSession game(notAFolder, {.seed = 3});
    GamePlay play(game);
    const std::int32_t total = play.PlayWholeGame();
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
    // At least one, because the number of save attempts during a game is not fixed here.
    EXPECT_GE(game.Runner().Log().Count(engine::LogLevel::Error, "Cannot save settings"), 1u);

    game.TapUi("Canvas/GameOver/Yes");
    game.TapUi("Canvas/MainPanel/Yes");
    EXPECT_EQ(game.TextOf("Canvas/ScoreBoard/Text"), HeaderText(0, total))
        << "the best total lives on in memory";
}

} // namespace
} // namespace SixDiceGame::testing
