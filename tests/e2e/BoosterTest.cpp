// The rewarded-video boosters through taps, with the embedded ad network and its video overlay: an extra
// roll, a doubled entry, a tripled total, their limits, a video closed early, and when the buttons show.
#include "GamePlay.h"
#include "MemoryGameJournal.h"

#include "ads/AdSettings.h"
#include "ads/AdVideoOverlay.h"
#include "ads/PangleAdManager.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "rules/DiceEvaluator.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace SixDiceGame::testing {
namespace {

constexpr engine::LocalDateTime ADS_ALLOWED{2026, 2, 1, 12, 0, 0, 0};
constexpr double VIDEO_SECONDS = 2.0;

void WriteSettings(const std::filesystem::path& folder, std::int32_t highScore, std::int32_t history) {
    std::ofstream(folder / engine::SETTINGS_FILE_NAME)
        << nlohmann::json{{"HighScore", highScore}, {"HistoricalTotalScore", history}}.dump();
    std::ofstream(folder / Ads::AD_SETTINGS_FILE) << nlohmann::json{
        {"localNetwork",
         {{"startDelaySeconds", 0.0},
          {"loadDelaySeconds", 0.1},
          {"videoSeconds", VIDEO_SECONDS}}}}.dump();
}

class Boosters : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<GamePlay> play;

    // The journal every session keeps its games in: one session may leave a game for the next.
    MemoryGameJournal journal;

    void Open(std::int32_t highScore, engine::LocalDateTime localTime = ADS_ALLOWED,
              std::int32_t history = 0) {
        play.reset(); // a session opened before this one is closed first
        game.reset();
        WriteSettings(folder.Path(), highScore, history);
        game = std::make_unique<GameSession>(
            folder.Path(), GameOptions{.seed = 5, .localTime = localTime, .journal = &journal});
        play = std::make_unique<GamePlay>(*game, highScore);
    }

    Ads::PangleAdManager& Ads() { return Ads::PangleAdManager::Instance(game->Engine()); }

    // The network starts on its own thread: give it real time, frame by frame.
    void WaitUntilAVideoIsReady() {
        for (int i = 0; i < 2000 && Ads().StatusMessage() != "广告准备就绪"; ++i) {
            game->Runner().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(Ads().StatusMessage(), "广告准备就绪");
    }

    bool VideoShown() {
        for (engine::SceneObject* object : game->Runner().GetScene().TopLevelObjects()) {
            if (object->Name() == Ads::AdVideoOverlay::OBJECT_NAME) {
                return true;
            }
        }
        return false;
    }

    // Presses a booster and watches its video to the end (or closes it after `watchSeconds`).
    void UseBooster(const std::string& button, double watchSeconds = VIDEO_SECONDS + 0.1) {
        WaitUntilAVideoIsReady();
        game->TapUi(button);
        ASSERT_TRUE(VideoShown()) << "no video after " << button;
        game->Runner().RunFor(watchSeconds);
        game->TapUi(std::string(Ads::AdVideoOverlay::OBJECT_NAME) + "/Screen/Close");
        game->Runner().Step();
        ASSERT_FALSE(VideoShown());
    }
};

TEST_F(Boosters, AnExtraRollGivesBackASpentRollTwicePerGameThenTheLimitTipComesWithoutAVideo) {
    Open(150);
    play->StartGame();
    ASSERT_TRUE(game->IsShown("Canvas/AddCount"));
    for (int roll = 0; roll < 3; ++roll) {
        play->Roll();
    }
    EXPECT_TRUE(game->RollButtonDimmed());
    UseBooster("Canvas/AddCount");
    EXPECT_EQ(game->TipText(), "增加了投掷次数，剩余增加次数：1");
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 1);
    EXPECT_EQ(game->RollPips(), "●○○") << "the roll given back shows on the Roll button";
    EXPECT_FALSE(game->RollButtonDimmed());
    game->CloseTip();
    play->Roll();

    UseBooster("Canvas/AddCount");
    EXPECT_EQ(game->TipText(), "增加了投掷次数，剩余增加次数：0");
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 1);
    game->CloseTip();
    play->Roll();

    WaitUntilAVideoIsReady();
    game->TapUi("Canvas/AddCount");
    EXPECT_FALSE(VideoShown());
    EXPECT_EQ(game->TipText(), "广告每局最多可增加2次。请继续选择牌型或投掷剩余的骰子");
}

// While no roll of the turn is spent there is nothing to give back: no video, and the use is kept.
TEST_F(Boosters, AnExtraRollWithNoSpentRollToGiveBackIsRefusedWithoutAVideoAndKeepsItsUse) {
    struct Moment {
        const char* what;
        std::function<void(GamePlay&)> reach;
        std::function<void(GamePlay&)> nextRoll; // the roll after the refusal
        const char* nextUseTip;
    };
    const auto roll = [](GamePlay& gamePlay) { gamePlay.Roll(); };
    const std::vector<Moment> moments = {
        {"before the first roll of a game", [](GamePlay&) {}, roll, "增加了投掷次数，剩余增加次数：1"},
        {"in the delay before the automatic roll",
         [](GamePlay& gamePlay) {
             gamePlay.Roll();
             gamePlay.Enter(ScoreCategory::Stew);
         },
         [](GamePlay& gamePlay) { gamePlay.WaitForAutomaticRoll(); }, "增加了投掷次数，剩余增加次数：1"},
        {"after the turn's only spent roll was given back",
         [&](GamePlay& gamePlay) {
             gamePlay.Roll();
             UseBooster("Canvas/AddCount");
             game->CloseTip();
         },
         roll, "增加了投掷次数，剩余增加次数：0"},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        Open(150);
        play->StartGame();
        WaitUntilAVideoIsReady(); // first: the automatic roll's delay must not pass while it waits
        moment.reach(*play);
        game->TapUi("Canvas/AddCount");
        EXPECT_FALSE(VideoShown());
        EXPECT_EQ(game->TipText(), "本回合的投掷次数还没有用过，无需增加。请先点击投掷按钮（ROLL）投掷骰子");
        EXPECT_EQ(game->Roller().GetRemainingRolls(), 3);
        game->CloseTip();

        moment.nextRoll(*play);
        UseBooster("Canvas/AddCount");
        EXPECT_EQ(game->TipText(), moment.nextUseTip) << "the refused request used nothing";
        EXPECT_EQ(game->Roller().GetRemainingRolls(), 3);
    }
}

TEST_F(Boosters, ADoubleDoublesThePreviewsAndTheNextEntryOnlyOncePerGame) {
    Open(150);
    play->StartGame();
    play->Roll();
    UseBooster("Canvas/ScoreDouble");
    EXPECT_EQ(game->TipText(), "道具使用成功！本次积分将翻倍！");
    game->CloseTip();
    const std::int32_t stew = DiceEvaluator::CalculateScore(ScoreCategory::Stew, game->CurrentHand());
    EXPECT_EQ(game->PreviewOf("Stew"), std::to_string(2 * stew));

    game->TapUi(ButtonPath(ScoreCategory::Stew));
    EXPECT_EQ(game->PreviewOf("Stew"), std::to_string(2 * stew));
    EXPECT_TRUE(game->Runner().Log().Contains(engine::LogLevel::Info,
                                              "积分翻倍生效！当前得分：" + std::to_string(2 * stew)));
    EXPECT_EQ(game->TextOf("Canvas/ScoreBoard/Text"), HeaderText(2 * stew, 150));

    play->WaitForAutomaticRoll();
    WaitUntilAVideoIsReady();
    game->TapUi("Canvas/ScoreDouble");
    EXPECT_FALSE(VideoShown());
    EXPECT_EQ(game->TipText(), "双倍积分每局只能使用一次！");
}

// A game left with a double waiting or an extra roll granted comes back so in the next run, and the
// journal heard of each booster with the state it left.
TEST_F(Boosters, AGameTakenUpAgainKeepsAWaitingDoubleAndAGrantedExtraRoll) {
    const std::vector<std::pair<const char*, BoosterKind>> cases = {
        {"Canvas/ScoreDouble", BoosterKind::Double}, {"Canvas/AddCount", BoosterKind::ExtraRoll}};
    for (const auto& [button, kind] : cases) {
        SCOPED_TRACE(button);
        Open(150);
        play->StartGame(); // drops the game the case before left
        play->Roll();
        play->Roll();
        UseBooster(button);
        game->CloseTip();
        const auto granted = journal.CallsOf<MemoryGameJournal::Boosted>();
        ASSERT_FALSE(granted.empty());
        EXPECT_EQ(granted.back().kind, kind);
        const Table before = Look(*game);
        EXPECT_EQ(granted.back().after, before.state);

        Open(150);
        game->TapUi("Canvas/MainPanel/Continue");
        EXPECT_EQ(Look(*game), before);
    }
}

TEST_F(Boosters, AConfirmedZeroUsesUpTheDouble) {
    Open(150);
    play->StartGame();
    play->Roll();
    UseBooster("Canvas/ScoreDouble");
    game->CloseTip();
    ScoreCategory zero = ScoreCategory::SixOfAKind;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat != ScoreCategory::Bonus && DiceEvaluator::CalculateScore(cat, game->CurrentHand()) == 0) {
            zero = cat;
            break;
        }
    }
    play->Enter(zero);
    EXPECT_EQ(game->PreviewOf(CategoryToEnglish(zero)), "0");
    play->WaitForAutomaticRoll();
    play->ExpectPreviewsMatchRules(); // plain values again: the double is gone
}

TEST_F(Boosters, ATripleShowsTheTripledTotalAndAddsTwoMoreTotalsToTheLifetimeSumOnly) {
    Open(500, ADS_ALLOWED, 1000);
    const std::int32_t total = play->PlayWholeGame();
    ASSERT_TRUE(game->IsShown("Canvas/GameOver/ScoreThree"));
    UseBooster("Canvas/GameOver/ScoreThree");
    EXPECT_EQ(game->TextOf("Canvas/GameOver/Text"),
              "所有类别已填满。\n获得分数：<color=red>" + std::to_string(3 * total) + " </color>(x3!)");
    EXPECT_FALSE(game->Object("Canvas/GameOver/ScoreThree").GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(game->Engine().GetSettings().GetInt("HistoricalTotalScore"), 1000 + 3 * total);
    EXPECT_EQ(game->Engine().GetSettings().GetInt("HighScore"), 500);
}

TEST_F(Boosters, AVideoClosedEarlyGrantsNothingAndSaysWhy) {
    Open(150);
    play->StartGame();
    for (int roll = 0; roll < 3; ++roll) {
        play->Roll();
    }
    UseBooster("Canvas/AddCount", VIDEO_SECONDS / 2);
    EXPECT_EQ(game->TipText(), "观看完整视频才能获得奖励");
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 0);
}

TEST_F(Boosters, WithALowBestTheButtonsAppearFromTheTenthFilledCategory) {
    Open(50);
    play->StartGame();
    play->Roll();
    for (int entry = 1; entry <= 9; ++entry) {
        EXPECT_FALSE(game->IsShown("Canvas/AddCount")) << "before entry " << entry;
        play->Enter(play->ChooseCategory());
        play->WaitForAutomaticRoll();
    }
    const bool bonusFilled = play->Model().IsCategoryFilled(ScoreCategory::Bonus);
    EXPECT_EQ(game->IsShown("Canvas/AddCount"), bonusFilled) << "a settled bonus counts as filled";
    play->Enter(play->ChooseCategory());
    EXPECT_TRUE(game->IsShown("Canvas/AddCount"));
    EXPECT_TRUE(game->IsShown("Canvas/ScoreDouble"));
}

TEST_F(Boosters, BeforeTheReleaseDateNoBoosterEverShows) {
    Open(5000, {2026, 1, 3, 19, 0, 0, 0});
    play->StartGame();
    play->Roll();
    play->Enter(ScoreCategory::Stew);
    EXPECT_FALSE(game->IsShown("Canvas/AddCount"));
    EXPECT_FALSE(game->IsShown("Canvas/ScoreDouble"));
}

} // namespace
} // namespace SixDiceGame::testing
