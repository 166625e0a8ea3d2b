// The settings screen through taps and keys: options saved and restored across a restart on the same
// data folder, sound and volume at the audio device, the dice's turn, full screen and F11.
#include "GamePlay.h"

#include "engine/services/Audio.h"
#include "engine/services/Input.h"
#include "engine/services/SettingsStore.h"
#include "game/GameSettings.h"
#include "game/SettingsScreen.h"

#include <fstream>
#include <memory>
#include <string>

namespace SixDiceGame::testing {
namespace {

// Taps and key events drive the settings screen of a complete game session, and the tests then
// read the options, the audio and display state and the dice timing. Each session test keeps one
// temporary data folder; Restart ends the session and begins another on that folder, so what
// survives must have been stored there. Open has to come before Tap, which reaches only controls
// on the settings card. The last test needs no session and checks how a dice turn is derived from
// the scene's values.
constexpr const char* CARD = "Canvas/SettingsPanel/Card/";
// These paths continue CARD and must match the object names in the scene exactly, including the
// Chinese row names.
constexpr const char* SOUND = "声音/Sound";
constexpr const char* QUIETER = "音量/Quieter";
constexpr const char* LOUDER = "音量/Louder";
constexpr const char* FAST_DICE = "快速骰子/FastDice";
constexpr const char* REDUCE_MOTION = "减少动态效果/ReduceMotion";
constexpr const char* FULL_SCREEN = "全屏（F11）/FullScreen";

class Settings : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    // Declared after folder, so the session is destroyed before its data folder. The pointer lets
    // Restart end one session before the next begins.
    std::unique_ptr<GameSession> game = std::make_unique<GameSession>(folder.Path());

    void Restart() {
        // Without this, the assignment below would construct the new session while the old one
        // still runs on the same folder.
        game.reset();
        game = std::make_unique<GameSession>(folder.Path());
    }
    void Tap(const char* control) { game->TapUi(std::string(CARD) + control); }
    void Open() {
        game->TapUi("Canvas/MainPanel/Settings");
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(game->IsShown("Canvas/SettingsPanel"));
    }
    // The reference is obtained from the running session, so fetch it again after Restart instead
    // of keeping it.
    const GameSettings& Options() {
        return game->Object("Canvas/SettingsScreen").GetComponent<SettingsScreen>()->Settings();
    }
    float MasterVolume() { return game->Runner().Audio().MasterVolume(); }
    // Press and release are injected in separate frames, so the game sees the key held for one
    // frame. Two more frames let the reaction finish before the caller checks it.
    void Key(engine::Key key) {
        game->Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
        game->Runner().Step();
        game->Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
        game->Runner().StepFrames(2);
    }
    // Seconds from the Roll tap until the dice rest.
    double TurnSeconds() {
        GamePlay play(*game);
        play.StartGame();
        game->TapUi("Canvas/GameManager/Six");
        // Engine time, not wall time, so the result does not depend on the speed of the machine.
        const double start = game->Engine().Time().now;
        // Guards against a roll that never started, which would otherwise measure as almost no
        // time. ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(game->Roller().IsRotating());
        game->WaitForDiceToStop();
        return game->Engine().Time().now - start;
    }
};

TEST_F(Settings, AreSavedAndRestoredAcrossARestartOnTheSameDataFolder) {
    EXPECT_EQ(Options(), GameSettings{}) << "a new player's options";
    Open();
    for (const char* control : {SOUND, QUIETER, QUIETER, QUIETER, FAST_DICE, REDUCE_MOTION, FULL_SCREEN}) {
        Tap(control);
    }
    Restart();
    // Each switch is tapped once and so flipped, and three steps of 10 take the volume from 100 to
    // 70.
    const GameSettings expected{false, 70, true, true, true};
    EXPECT_EQ(Options(), expected);
    EXPECT_EQ(game->TextOf(std::string(CARD) + "音量/Value"), "70%");
    EXPECT_EQ(game->TextOf(std::string(CARD) + SOUND + "/Text"), "关");
    EXPECT_EQ(game->TextOf(std::string(CARD) + FAST_DICE + "/Text"), "开");
    // Silent although the stored volume is 70, because sound is off; the two options are kept
    // apart.
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f) << "applied at start";
    EXPECT_TRUE(game->Runner().Backend().FullScreen()) << "applied at start";
    EXPECT_GT(game->Object("Canvas/SettingsPanel").SiblingIndex(),
              game->Object("Canvas/MainPanel").SiblingIndex());
    EXPECT_EQ(game->Engine().GetSettings().GetInt(SETTING_VOLUME_KEY), 70);
    EXPECT_EQ(game->Engine().GetSettings().GetInt(SETTING_SOUND_ON_KEY), 0);
}

TEST_F(Settings, SoundAndVolumeReachTheAudioDevice) {
    EXPECT_FLOAT_EQ(MasterVolume(), 1.0f);
    Open();
    struct Step {
        const char* control;
        float expected;
    };
    // The volume goes 100, 90, then is muted, drops to 80 while still silent, and is heard at 0.8
    // once sound returns. The last two taps show that it stops at 1.0.
    const Step steps[] = {{QUIETER, 0.9f}, {SOUND, 0.0f},  {QUIETER, 0.0f}, {SOUND, 0.8f},
                          {LOUDER, 0.9f},  {LOUDER, 1.0f}, {LOUDER, 1.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        Tap(step.control);
        EXPECT_FLOAT_EQ(MasterVolume(), step.expected);
    }
    // Ten taps would reach zero from full volume; the two extra ones check the lower end.
    for (int i = 0; i < 12; ++i) {
        Tap(QUIETER);
    }
    EXPECT_EQ(Options().volume, 0) << "stops at silence";
}

TEST_F(Settings, FasterDiceAndReducedMotionShortenTheTurnWhoseDefaultStaysTwoSeconds) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;
        double seconds;
    };
    const Case cases[] = {
        {"default", {}, 2.0}, {"faster dice", {FAST_DICE}, 1.0}, {"reduced motion", {REDUCE_MOTION}, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is shared by the cases, so options carry over: the third case still has fast
        // dice on from the second. It expects 0.7 all the same, because reduced motion takes
        // precedence.
        Restart();
        Open();
        for (const char* control : c.taps) {
            Tap(control);
        }
        Tap("Close");
        EXPECT_NEAR(TurnSeconds(), c.seconds, 0.05);
    }
    Restart();
    EXPECT_FLOAT_EQ(game->Roller().rotationDuration, 0.7f) << "the last case's option holds after a restart";
}

TEST_F(Settings, F11SwitchesFullScreenAnywhereAndEscClosesTheScreen) {
    Key(engine::Key::F11);
    EXPECT_TRUE(game->Runner().Backend().FullScreen());
    EXPECT_TRUE(Options().fullScreen);
    Open();
    Key(engine::Key::F11);
    EXPECT_FALSE(game->Runner().Backend().FullScreen());
    // The open screen has to update its label although the change came from the key and not from
    // its own button.
    EXPECT_EQ(game->TextOf(std::string(CARD) + FULL_SCREEN + "/Text"), "关");
    Key(engine::Key::Escape);
    EXPECT_FALSE(game->IsShown("Canvas/SettingsPanel"));
    EXPECT_TRUE(game->IsShown("Canvas/MainPanel"));
    Restart();
    EXPECT_FALSE(Options().fullScreen);
}

TEST_F(Settings, StoredValuesOutsideTheirRangeAreBroughtInside) {
    // The session ends first, so it cannot write its own settings over the file prepared here.
    game.reset();
    std::ofstream(folder.Path() / engine::SETTINGS_FILE_NAME)
        << R"({"SettingVolume": 250, "SettingSoundOn": 7, "SettingFastDice": 0})";
    Restart();
    EXPECT_EQ(Options().volume, GameSettings::MAX_VOLUME);
    EXPECT_TRUE(Options().soundOn);
    EXPECT_FALSE(Options().fastDice);
    // Opening truncates the file, leaving the volume as its only entry.
    std::ofstream(folder.Path() / engine::SETTINGS_FILE_NAME) << R"({"SettingVolume": -5})";
    Restart();
    EXPECT_EQ(Options().volume, 0);
}

TEST(GameSettingsTurn, FastDiceHalveTheTurnAtTheSameSpeedAndReducedMotionTurnsBriefly) {
    struct Case {
        bool fast;
        bool reduced;
        DiceTurn scene;
        DiceTurn expected;
    };
    // Fast dice halve time and cycles together: 20 to 30 cycles in 2 seconds become 10 to 15 in 1,
    // and an odd 3 rounds up to 2. Reduced motion gives 0.7 seconds with 1 to 2 cycles, wins when
    // both are set, and leaves a scene's 0 cycles at 0.
    const Case cases[] = {
        {false, false, {2.0f, 20, 30}, {2.0f, 20, 30}}, {true, false, {2.0f, 20, 30}, {1.0f, 10, 15}},
        {false, true, {2.0f, 20, 30}, {0.7f, 1, 2}},    {true, true, {2.0f, 20, 30}, {0.7f, 1, 2}},
        {false, true, {2.0f, 0, 0}, {0.7f, 0, 0}},      {true, false, {4.0f, 3, 3}, {2.0f, 2, 2}},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.fastDice = c.fast;
        settings.reduceMotion = c.reduced;
        const DiceTurn turn = settings.TurnFrom(c.scene);
        EXPECT_FLOAT_EQ(turn.seconds, c.expected.seconds) << c.fast << c.reduced;
        EXPECT_EQ(turn.minCycles, c.expected.minCycles) << c.fast << c.reduced;
        EXPECT_EQ(turn.maxCycles, c.expected.maxCycles) << c.fast << c.reduced;
    }
}

} // namespace
} // namespace SixDiceGame::testing
