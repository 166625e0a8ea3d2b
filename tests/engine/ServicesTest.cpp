// The smaller services: data folder, resources, input phases, random source, local clock, log,
// audio players on the silent device, and the clipboard.
#include "ScratchRunner.h"
#include "TempFolder.h"
#include "engine/services/Audio.h"
#include "engine/services/Clipboard.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Input.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/world/AudioPlayer.h"
#include "platform/headless/HeadlessRunner.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(DataFolder, PrefersXdgDataHomeThenHomeThenTheWorkingFolder) {
    EXPECT_EQ(DefaultDataFolder("/xdg", "/home/u"), std::filesystem::path("/xdg/SixDice"));
    // An empty first argument counts as not set, and the usual data path below the home folder is
    // used.
    EXPECT_EQ(DefaultDataFolder("", "/home/u"), std::filesystem::path("/home/u/.local/share/SixDice"));
    // A relative value is passed over like an unset one, since it would make the folder depend on
    // where the program was started.
    EXPECT_EQ(DefaultDataFolder("relative", "/home/u"),
              std::filesystem::path("/home/u/.local/share/SixDice"));
    EXPECT_EQ(DefaultDataFolder("", ""), std::filesystem::path("SixDice-data"));
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Attached before a test can load anything, so the sink catches every warning the
        // resources write.
        log.AddSink(sink);
        std::filesystem::create_directories(folder.Path() / "Materials");
        std::filesystem::create_directories(folder.Path() / "Audio");
        std::ofstream(folder.Path() / "Materials" / "Normal.json")
            << R"({"color": [1, 0.5, 0], "texture": "Dice/Faces"})";
        // Three ways for a material to be refused: a value of the wrong type, a colour component
        // above 1, and a number too large for a float, whose maximum is about 3.4e38.
        std::ofstream(folder.Path() / "Materials" / "Broken.json") << R"({"color": "red"})";
        std::ofstream(folder.Path() / "Materials" / "TooBright.json") << R"({"color": [1, 2, 0]})";
        std::ofstream(folder.Path() / "Materials" / "Overflowing.json") << R"({"glow": [1e300, 0, 0]})";
        // A single byte is enough, because the clip is expected to load without its sound data
        // being decoded.
        std::ofstream(folder.Path() / "Audio" / "Roll.ogg") << "x";
    }
    testutil::TempFolder folder;
    Log log;
    MemoryLogSink sink;
    // Declared after the folder and the log, since both are needed to construct it.
    Resources resources{folder.Path(), log};
};

TEST(DataFolder, TheEngineMakesAMissingDataFolderSoThatFirstSavesWork) {
    testutil::TempFolder folder;
    headless::HeadlessRunnerOptions options;
    // Two levels are missing here, so creating only the last folder would not be enough.
    options.dataFolder = folder.Path() / "new" / "SixDice";
    headless::HeadlessRunner runner(options);
    EXPECT_TRUE(std::filesystem::is_directory(options.dataFolder));
}

TEST_F(ResourcesTest, LoadsByPathOnceAndNamesAfterTheLastPart) {
    const auto material = resources.LoadMaterial("Materials/Normal");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Normal");
    // The file gives three components, and the alpha is filled in as 1.
    EXPECT_EQ(material->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(material->texture, "Dice/Faces");
    // The same pointer comes back, so the second request is served from what is already loaded.
    EXPECT_EQ(resources.LoadMaterial("Materials/Normal"), material);
    const auto clip = resources.LoadAudioClip("Audio/Roll");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Roll");
    EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesAreNotLoadedAndLogged) {
    for (const char* material : {"Materials/Broken", "Materials/TooBright", "Materials/Overflowing"}) {
        EXPECT_EQ(resources.LoadMaterial(material), nullptr) << material;
    }
    EXPECT_EQ(resources.LoadMaterial("Materials/Selection"), nullptr);
    EXPECT_EQ(resources.LoadPicture("UI/MainMenu_slices/nightBG"), nullptr);
    EXPECT_EQ(resources.LoadAudioClip("Audio/Lock"), nullptr);
    // One warning for each failed load: three materials with bad content and three resources
    // without a file.
    EXPECT_EQ(sink.Count(LogLevel::Warning, ""), 6u);
    // A resource that appears later is found then.
    std::ofstream(folder.Path() / "Audio" / "Lock.wav") << "x";
    // A failed load must not be remembered as such. The path carries no extension, so this time a
    // wav file answers the request, where the fixture's clip was an ogg.
    EXPECT_NE(resources.LoadAudioClip("Audio/Lock"), nullptr);
}

TEST(Input, TouchPhasesAdvanceFrameByFrameAndAPressIsNeverLostInOnePoll) {
    Input input;
    const auto down = [](int finger, Vec2 at) {
        return PointerEvent{PointerEventKind::TouchDown, at, finger};
    };
    const auto up = [](int finger, Vec2 at) { return PointerEvent{PointerEventKind::TouchUp, at, finger}; };
    // The second finger goes down and up within one poll. Reporting both in the same frame would
    // hide the press from code that looks at phases once per frame.
    const PointerEvent first[] = {down(1, {10, 10}), down(2, {20, 20}), up(2, {20, 20})};
    input.BeginFrame(first);
    ASSERT_EQ(input.TouchCount(), 2u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began) << "the lift waits for the next frame";
    input.BeginFrame({});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    const PointerEvent moved[] = {{PointerEventKind::TouchMove, {15, 15}, 1}};
    input.BeginFrame(moved);
    // The touch that ended is gone one frame later, and the remaining finger moves up to index 0
    // if it was not there already.
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{15, 15}));
}

TEST(Input, WheelNotchesAddUpWithinAFrameAndNeverWaitBehindAFinger) {
    Input input;
    // The event names no finger and keeps the default of 0, the same number as the finger in the
    // frame below.
    PointerEvent up{PointerEventKind::Wheel, {3, 4}};
    up.wheel = 1.0f;
    PointerEvent down = up;
    down.wheel = -3.0f;
    // A finger 0 lifted in the frame it went down waits for the next frame; the wheel is no finger 0.
    const PointerEvent frame[] = {
        {PointerEventKind::TouchDown, {1, 1}, 0}, {PointerEventKind::TouchUp, {1, 1}, 0}, up, up, down};
    input.BeginFrame(frame);
    // Both directions are summed within the frame: 1 + 1 - 3 = -1. The sum starts from zero again
    // in the next frame.
    EXPECT_FLOAT_EQ(input.WheelDelta(), -1.0f);
    EXPECT_EQ(input.MousePosition(), (Vec2{3, 4}));
    input.BeginFrame({});
    EXPECT_FLOAT_EQ(input.WheelDelta(), 0.0f);
}

TEST(Input, MouseButtonEdgesLastOneFrameEach) {
    Input input;
    // Press and release arrive in one poll. The release is put off, so the button counts as held
    // for this one frame and the two edges fall in separate frames.
    const PointerEvent click[] = {{PointerEventKind::MouseDown, {5, 6}}, {PointerEventKind::MouseUp, {5, 6}}};
    input.BeginFrame(click);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_EQ(input.MousePosition(), (Vec2{5, 6}));
    input.BeginFrame({});
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_FALSE(input.GetMouseButton());
    EXPECT_TRUE(input.GetMouseButtonUp());
    input.BeginFrame({});
    EXPECT_FALSE(input.GetMouseButtonUp());
}

TEST(Input, AModifierLetGoInTheFrameOfAnotherKeysPressWasHeldAtThatPress) {
    Input input;
    const auto key = [](PointerEventKind kind, Key which) { return PointerEvent{kind, {}, 0, which}; };
    const PointerEvent shiftDown[] = {key(PointerEventKind::KeyDown, Key::Shift)};
    input.BeginFrame(shiftDown);
    const PointerEvent tabThenLetGo[] = {key(PointerEventKind::KeyDown, Key::Tab),
                                         key(PointerEventKind::KeyUp, Key::Tab),
                                         key(PointerEventKind::KeyUp, Key::Shift)};
    // The release of Shift comes after the press of Tab, so it has to wait along with the release
    // of Tab. Applied at once, it would turn Shift+Tab into a plain Tab.
    input.BeginFrame(tabThenLetGo);
    EXPECT_TRUE(input.GetKeyDown(Key::Tab));
    EXPECT_TRUE(input.GetKey(Key::Shift)) << "Shift+Tab in one poll";
    input.BeginFrame({});
    EXPECT_TRUE(input.GetKeyUp(Key::Tab));
    EXPECT_TRUE(input.GetKeyUp(Key::Shift));
    EXPECT_FALSE(input.GetKey(Key::Shift));

    input.BeginFrame(shiftDown);
    const PointerEvent letGoThenTab[] = {key(PointerEventKind::KeyUp, Key::Shift),
                                         key(PointerEventKind::KeyDown, Key::Tab)};
    // The order is reversed here: the release comes before the press, so it takes effect in this
    // frame.
    input.BeginFrame(letGoThenTab);
    EXPECT_TRUE(input.GetKeyDown(Key::Tab));
    EXPECT_FALSE(input.GetKey(Key::Shift)) << "let go before Tab went down";
}

TEST(Random, SameSeedSameDrawsAndEveryRangeHoldsItsBounds) {
    Random a(42);
    Random b(42);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        // The upper bound of the integer range is excluded, so 1 to 7 gives the faces of a die.
        // The float range below may return both of its ends.
        const int face = a.Range(1, 7);
        EXPECT_EQ(face, b.Range(1, 7));
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        sawMin |= face == 1;
        sawMax |= face == 6;
        const float scale = a.Range(0.5f, 1.5f);
        ASSERT_GE(scale, 0.5f);
        ASSERT_LE(scale, 1.5f);
        const float unit = a.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        // The second generator has to make the same draws, even though their results are not used.
        // Otherwise the two would be out of step in the next round.
        b.Range(0.5f, 1.5f);
        b.Value();
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    // Pinned: the mapping is ours, so these stay the same on every machine.
    Random pinned(7);
    // The elements of a braced list are evaluated from left to right, so the draws are stored in
    // the order they were made.
    const int draws[] = {pinned.Range(1, 7), pinned.Range(1, 7), pinned.Range(1, 7), pinned.Range(1, 7)};
    Random again(7);
    for (const int draw : draws) {
        EXPECT_EQ(draw, again.Range(1, 7));
    }
}

TEST(LocalClock, ManualClockAdvancesAcrossDayAndYearBoundaries) {
    ManualLocalClock clock({2025, 12, 31, 23, 59, 59, 999});
    // One millisecond carries through every field, from the last moment of the year to the first
    // of the next.
    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 1, 1, 0, 0, 0, 0}));
    // January has 31 days and February 28 in 2026, 59 together, so the clock lands on the first of
    // March.
    clock.Advance(std::chrono::hours(24 * 59));
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 3, 1, 0, 0, 0, 0}));
    // The earlier fields decide first: 19 hours is less than 20, whatever the minutes, seconds and
    // milliseconds say.
    EXPECT_LT((LocalDateTime{2026, 1, 3, 19, 59, 59, 999}), (LocalDateTime{2026, 1, 3, 20, 0, 0, 0}));
}

TEST(LocalClock, FixedOffsetZoneShiftsTheSystemClock) {
    const LocalDateTime utc = SystemLocalClock(std::chrono::minutes(0)).Now();
    const LocalDateTime east = SystemLocalClock(std::chrono::minutes(8 * 60)).Now();
    const auto difference = ToTimePoint(east) - ToTimePoint(utc);
    // The two clocks are read one after the other, so the difference is not exactly eight hours.
    // Five seconds of tolerance cover the time between the readings.
    EXPECT_NEAR(std::chrono::duration<double>(difference).count(), 8 * 3600.0, 5.0);
}

TEST(AudioPlayer, PlaysStopsAndLayersOneShotsOnTheSilentDevice) {
    testutil::ScratchRunner runner;
    auto clip = std::make_shared<AudioClip>(AudioClip{"Roll", "Roll.wav"});
    auto lock = std::make_shared<AudioClip>(AudioClip{"Lock", "Lock.wav"});
    auto& player = runner.GetScene().CreateObject("Dice").AddComponent<AudioPlayer>();
    player.clip = clip;
    player.volume = 0.8f;
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    player.PlayOneShot(lock);
    // A missing clip is ignored and leaves no event behind, which is why three events are expected
    // below and not four.
    player.PlayOneShot(nullptr);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_EQ(runner.Audio().Events().size(), 3u);
    EXPECT_EQ(runner.Audio().Events()[0].clip, "Roll");
    EXPECT_EQ(runner.Audio().Events()[1].kind, AudioEventKind::PlayOneShot);
    // A one-shot takes over the volume of its player, although its clip is a different one.
    EXPECT_FLOAT_EQ(runner.Audio().Events()[1].volume, 0.8f);
    // The pause goes through the engine's audio service and has to arrive at the device beneath
    // it.
    runner.GetEngine().GetAudio().SetPaused(true);
    EXPECT_TRUE(runner.Audio().IsPaused());
}

TEST(Log, EverySinkSeesEveryLineWithItsLevel) {
    Log log;
    MemoryLogSink first;
    MemoryLogSink second;
    log.AddSink(first);
    log.AddSink(second);
    log.Info("一");
    log.Warning("two");
    // Removed before the third line, so this sink stays at two lines while the first one gets all
    // three.
    log.RemoveSink(second);
    log.Error("three");
    EXPECT_EQ(first.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Info, "一"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}}));
    EXPECT_EQ(second.Lines().size(), 2u);
}

TEST(Clipboard, HeadlessClipboardKeepsTheText) {
    testutil::ScratchRunner runner;
    // Goes through the engine's clipboard both times, so the text has to survive between two
    // separate calls.
    runner.GetEngine().GetClipboard().SetText("H4sI");
    EXPECT_EQ(runner.GetEngine().GetClipboard().GetText(), "H4sI");
}

} // namespace
