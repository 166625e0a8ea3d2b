// The boosters against the rewarded video the game is handed: its answer decides the reward, its
// restriction hides the buttons, and a game handed none offers no booster. As the app wires it, a scene
// without an ad manager gets one only when a game starts.
#include "GamePlay.h"

#include "app/RewardedVideoWiring.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "game/RewardedVideo.h"
#include "game/SixDiceGameManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace SixDiceGame::testing {
namespace {

// Runs the boosters against a fake video that answers at once, so the effect of a tap can be
// checked on the next line. The fixture first writes a high score into the settings file, then
// opens a session on that folder and last gives the scene's manager a source for the video. The
// source must be in place before a game starts. The wiring test goes round the fixture and builds
// its own runner from an edited copy of the game's scene file.
constexpr engine::LocalDateTime ADS_ALLOWED{2026, 2, 1, 12, 0, 0, 0};
constexpr std::int32_t HIGH_SCORE = 150; // enough for the boosters to show from a game's start

// Its fields are set by the test before a tap and read when the game asks, so one object can
// refuse first and then grant.
class HandedVideo final : public RewardedVideo {
public:
    void ShowRewardAd(CompletionCallback onClose) override {
        ++shows;
        // Called before ShowRewardAd returns, so the reward or the refusal does not wait for later
        // frames. The message is passed on in both cases.
        onClose(answersSuccess, answerMessage);
    }
    bool IsAdRestricted() const override { return restricted; }

    bool answersSuccess = true;
    std::string answerMessage;
    bool restricted = false;
    int shows = 0;
};

class HandedRewardedVideo : public ::testing::Test {
protected:
    // Opens the game scene and hands its manager `handed` (nullptr: nothing).
    void Open(HandedVideo* handed) {
        // The player helper is built on the session, so it goes before it.
        play.reset(); // a session opened before this one is closed first
        game.reset();
        // Written after the old session has closed and before the new one opens, so the new one
        // starts with this high score. The stream is a temporary, which flushes and closes the
        // file at the end of the statement.
        std::ofstream(folder.Path() / engine::SETTINGS_FILE_NAME)
            << nlohmann::json{{"HighScore", HIGH_SCORE}}.dump();
        game = std::make_unique<GameSession>(folder.Path(), GameOptions{.seed = 5, .localTime = ADS_ALLOWED});
        play = std::make_unique<GamePlay>(*game, HIGH_SCORE);
        // Stays empty when nothing is handed in, which is how the manager is told that there is no
        // video.
        RewardedVideoSource source;
        if (handed) {
            // Captures the pointer and not a copy, so changes the test makes to the video later
            // are seen by the game.
            source = [handed]() -> RewardedVideo& { return *handed; };
        }
        game->Object("Canvas/GameManager").GetComponent<SixDiceGameManager>()->rewardedVideo = source;
    }

    testutil::TempFolder folder;
    // Declared before the session, so it is destroyed after it and the source's pointer stays
    // valid throughout.
    HandedVideo video;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<GamePlay> play;
};

TEST_F(HandedRewardedVideo, ItsAnswerDecidesTheRewardAndTheSceneAdManagerIsNeverAsked) {
    Open(&video);
    play->StartGame();
    play->Roll();
    video.answersSuccess = false;
    video.answerMessage = "暂无可播放的视频";
    game->TapUi("Canvas/AddCount");
    EXPECT_EQ(game->TipText(), "暂无可播放的视频");
    // One of the three rolls is spent and the refused video adds none, so 2 remain.
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 2);
    game->CloseTip();

    video.answersSuccess = true;
    // Cleared so that the tip below can only be the game's own text and not the earlier refusal.
    video.answerMessage.clear();
    game->TapUi("Canvas/AddCount");
    EXPECT_EQ(game->TipText(), "增加了投掷次数，剩余增加次数：1");
    // The granted roll brings 2 back to 3.
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 3);
    // One show for the refusal and one for the grant: a tap asks once and is not retried.
    EXPECT_EQ(video.shows, 2);
    // This log line stands for the scene's own ad manager being asked to show an ad.
    EXPECT_EQ(game->Runner().Log().Count(engine::LogLevel::Info, "尝试展示广告"), 0u);
}

TEST_F(HandedRewardedVideo, NoBoosterShowsWhileItWithholdsAdsOrWhenTheGameIsHandedNone) {
    struct Row {
        const char* what;
        HandedVideo* handed;
    };
    video.restricted = true;
    // The high score would let the boosters show in both rounds, so their absence comes from the
    // video or the lack of one.
    for (const Row& row : {Row{"a video withholding ads", &video}, Row{"no video", nullptr}}) {
        SCOPED_TRACE(row.what);
        Open(row.handed);
        play->StartGame();
        play->Roll();
        play->Enter(ScoreCategory::Stew);
        for (const char* button : {"Canvas/AddCount", "Canvas/ScoreDouble"}) {
            EXPECT_FALSE(game->IsShown(button)) << button;
        }
    }
}

TEST(AdManagerWiring, ASceneWithoutAnAdManagerGetsOneWhenTheFirstGameStarts) {
    const testutil::TempFolder folder;
    nlohmann::json scene =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(SIXDICE_ASSETS_DIR) / GAME_SCENE_FILE));
    // A reference into the document, so erasing here changes what is written out below.
    nlohmann::json& objects = scene["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const nlohmann::json& object) {
                                     return object["name"] == Ads::PangleAdManager::OBJECT_NAME;
                                 }),
                  objects.end());
    const std::filesystem::path file = folder.Path() / "no_ads.json";
    std::ofstream(file) << scene.dump();
    engine::headless::HeadlessRunnerOptions options;
    options.dataFolder = folder.Path();
    // Only the scene file is a changed copy. The pictures and other assets are still the game's
    // own.
    options.assetsFolder = SIXDICE_ASSETS_DIR;
    engine::headless::HeadlessRunner runner(options);
    runner.GetEngine().LoadScene("Game", [&](engine::Scene& built) { BuildGameScene(built, file); });
    // Done before the first frame. The check after the step shows that the wiring alone creates
    // nothing.
    SixDiceApp::HandTheAdManagerToTheGame(runner.GetEngine());
    runner.Step();
    EXPECT_EQ(runner.GetScene().Find(Ads::PangleAdManager::OBJECT_NAME), nullptr);

    auto* start = runner.GetScene().Find("Canvas")->FindChild("MainPanel/Yes");
    ASSERT_NE(start, nullptr);
    // Starting a game is what makes the ad manager appear, so it is looked for again right after
    // this tap.
    runner.Tap(runner.ScreenCenterOf(*start->GetComponent<engine::RectTransform>()));
    EXPECT_NE(runner.GetScene().Find(Ads::PangleAdManager::OBJECT_NAME), nullptr);
}

} // namespace
} // namespace SixDiceGame::testing
