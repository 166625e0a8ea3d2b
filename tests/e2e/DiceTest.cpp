// The dice through taps: the roll budget, locking and unlocking by tap or click, what blocks a tap, the
// sounds, and rolls with locked dice.
#include "GamePlay.h"

#include "engine/services/Audio.h"

#include <algorithm>

namespace SixDiceGame::testing {
namespace {

constexpr const char* ROLL_TIP = "请先点击投掷按钮（ROLL）开始游戏";
constexpr const char* LIMIT_TIP = "最多可锁定5个骰子。请解锁一个骰子后继续";
constexpr const char* BUDGET_TIP = "已达到最大投掷次数，无法继续投掷！请选择一个牌型计分开始新一局";

class Dice : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    GameSession game{folder.Path()};
    GamePlay play{game};

    std::size_t SoundsOf(engine::AudioEventKind kind, const std::string& clip) {
        const auto& events = game.Runner().Audio().Events();
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(),
                          [&](const engine::AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
    }
};

TEST_F(Dice, ARollTurnsAllDiceWithItsSoundAndReportsTheFacesOnTop) {
    play.StartGame();
    EXPECT_EQ(game.Roller().GetRemainingRolls(), 3);
    play.Roll();
    EXPECT_EQ(game.Roller().GetRemainingRolls(), 2);
    EXPECT_EQ(SoundsOf(engine::AudioEventKind::Play, "Roll"), 1u);
    EXPECT_EQ(game.CurrentHand().size(), 6u);
    play.ExpectDiceShowHand();
    play.ExpectPreviewsMatchRules();
}

TEST_F(Dice, TheFourthRollOfATurnIsRefusedWithATip) {
    play.StartGame();
    for (int roll = 0; roll < 3; ++roll) {
        play.Roll();
    }
    const Hand hand = game.CurrentHand();
    game.TapUi("Canvas/GameManager/Six");
    EXPECT_FALSE(game.Roller().IsRotating());
    EXPECT_TRUE(game.TipShown());
    EXPECT_EQ(game.TipText(), BUDGET_TIP);
    EXPECT_EQ(game.Roller().GetRemainingRolls(), 0);
    EXPECT_EQ(game.CurrentHand(), hand);
}

TEST_F(Dice, ATapBeforeTheFirstRollOnlyShowsTheRollTip) {
    play.StartGame();
    game.TapDie(3);
    EXPECT_FALSE(game.IsDieLocked(3));
    EXPECT_TRUE(game.TipShown());
    EXPECT_EQ(game.TipText(), ROLL_TIP);
}

TEST_F(Dice, TapLocksAndTapAgainUnlocksWithTheLockSoundEachTime) {
    play.StartGame();
    play.Roll();
    game.TapDie(2);
    EXPECT_TRUE(game.IsDieLocked(2));
    EXPECT_EQ(SoundsOf(engine::AudioEventKind::PlayOneShot, "Lock"), 1u);
    game.Runner().Click(game.DieScreenPoint(2)); // the mouse works as a finger does
    EXPECT_FALSE(game.IsDieLocked(2));
    EXPECT_EQ(SoundsOf(engine::AudioEventKind::PlayOneShot, "Lock"), 2u);
    EXPECT_FALSE(game.TipShown());
}

TEST_F(Dice, LockedDiceKeepTheirFacesAndAnEntryUnlocksThemAll) {
    play.StartGame();
    play.Roll();
    game.TapDie(1);
    game.TapDie(6);
    const Hand before = game.CurrentHand();
    play.Roll();
    EXPECT_EQ(game.CurrentHand()[0], before[0]);
    EXPECT_EQ(game.CurrentHand()[5], before[5]);
    play.Enter(ScoreCategory::Stew);
    for (int die = 1; die <= 6; ++die) {
        EXPECT_FALSE(game.IsDieLocked(die)) << die;
    }
}

TEST_F(Dice, TapsOnTheInterfaceOrWhileTheDiceTurnChangeNothing) {
    play.StartGame();
    play.Roll();
    game.TapUi(ButtonPath(ScoreCategory::Bonus)); // opens a tip that covers the table
    ASSERT_TRUE(game.TipShown());
    game.TapDie(4);
    EXPECT_FALSE(game.IsDieLocked(4));
    game.CloseTip();

    game.TapUi("Canvas/GameManager/Six");
    game.Runner().RunFor(0.3);
    ASSERT_TRUE(game.Roller().IsRotating());
    game.TapDie(4);
    EXPECT_FALSE(game.IsDieLocked(4));
    EXPECT_FALSE(game.TipShown());
}

TEST_F(Dice, ASixthLockWarnsAndAllLockedRollSpendsARollWithoutTurning) {
    play.StartGame();
    play.Roll();
    for (int die = 1; die <= 5; ++die) {
        game.TapDie(die);
    }
    EXPECT_FALSE(game.TipShown());
    game.TapDie(6);
    EXPECT_TRUE(game.IsDieLocked(6)) << "the limit warns, it does not refuse";
    EXPECT_EQ(game.TipText(), LIMIT_TIP);
    game.CloseTip();

    const std::size_t rollSounds = SoundsOf(engine::AudioEventKind::Play, "Roll");
    const std::string preview = game.PreviewOf("Stew");
    game.TapUi("Canvas/GameManager/Six");
    EXPECT_FALSE(game.Roller().IsRotating());
    EXPECT_EQ(game.Roller().GetRemainingRolls(), 1);
    EXPECT_EQ(SoundsOf(engine::AudioEventKind::Play, "Roll"), rollSounds);
    EXPECT_EQ(game.PreviewOf("Stew"), preview);
}

TEST_F(Dice, TwoNewTouchesInOneFrameToggleBothAndAHeldFingerTogglesOnce) {
    play.StartGame();
    play.Roll();
    game.Runner().TouchDown(game.DieScreenPoint(1), 0);
    game.Runner().TouchDown(game.DieScreenPoint(2), 1);
    game.Runner().StepFrames(5);
    EXPECT_TRUE(game.IsDieLocked(1));
    EXPECT_TRUE(game.IsDieLocked(2));

    // While a finger is down, mouse clicks are not taps.
    game.Runner().Click(game.DieScreenPoint(3));
    EXPECT_FALSE(game.IsDieLocked(3));
    game.Runner().TouchUp(game.DieScreenPoint(1), 0);
    game.Runner().TouchUp(game.DieScreenPoint(2), 1);
    game.Runner().StepFrames(2);
    EXPECT_TRUE(game.IsDieLocked(1));
}

// An install without the dice's sounds and looks: each message keeps its text and then says where the
// files go in this game.
TEST(DiceWithoutTheirFiles, SayWhereTheSoundsAndLooksGoInThisGame) {
    testutil::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(SIXDICE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(assets / "Audio");
    std::filesystem::remove_all(assets / "Materials");
    GameSession game(folder.Path() / "data", {.assetsFolder = assets});
    const std::string audio = (assets / "Audio").string();
    for (const std::string clip : {"Roll", "Lock"}) {
        EXPECT_TRUE(game.Runner().Log().Contains(
            engine::LogLevel::Error, clip + " audio clip not found! Place " + clip +
                                         ".wav/mp3 in Assets/Resources/Audio/ (in this game: " + audio + "/" +
                                         clip + ".wav, .ogg or .mp3)"))
            << clip;
    }

    GamePlay play(game);
    play.StartGame();
    play.Roll();
    game.TapDie(1);
    const std::string materials = (assets / "Materials").string();
    EXPECT_EQ(game.TipText(),
              "骰子材质资源缺失，请检查 Resources/Materials/Normal 与 Selection（本游戏中是 " + materials +
                  "/Normal.json 与 " + materials + "/Selection.json）");
    EXPECT_FALSE(game.IsDieLocked(1));
}

} // namespace
} // namespace SixDiceGame::testing
