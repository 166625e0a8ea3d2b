// The demo scene run in the headless runner: start-up order, routines at a timing boundary, taps
// through the UI ray cast, the camera ray cast, and clone and destroy.
#include "DemoScene.h"

#include "ScratchRunner.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// SetUp loads the demo scene before each test, which already runs Awake, and the tests then
// advance frames with Step or send touches at fixed screen positions. Results are read from the
// log, from listeners added to the scene's buttons, or from the scene objects themselves. Some
// effects belong to a frame, such as Start and the end of a destroyed object, so the tests step
// the runner before checking them.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override { runner.GetEngine().LoadScene("Demo", demo::BuildDemoScene); }

    // Lines of every level are collected, so an unexpected warning or error would also break the
    // comparison.
    std::vector<std::string> InfoLines() {
        std::vector<std::string> lines;
        for (const LogLine& line : runner.Log().Lines()) {
            lines.push_back(line.text);
        }
        return lines;
    }
    // The name must belong to an object in the scene that has a Button, as neither pointer is
    // checked.
    Button& FindButton(std::string_view name) {
        return *runner.GetScene().Find(name)->GetComponent<Button>();
    }

    testutil::ScratchRunner runner;
};

TEST_F(DemoSceneTest, AwakeRunsAfterTheSceneIsBuiltAndStartBeforeTheFirstFrameInCreationOrder) {
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Awake Manager", "Awake Roller", "Awake Locker"}));
    runner.Step();
    // The second frame shows that Start runs once and not on every frame.
    runner.Step();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Awake Manager", "Awake Roller", "Awake Locker",
                                                     "Start Manager", "Start Roller", "Start Locker"}));
}

// Counts one tick half a second after Start, which gives the timing test an exact due time.
class HalfSecondTicker : public Component {
public:
    void Start() override { StartRoutine(Tick()); }
    int ticks = 0;

private:
    Routine Tick() {
        co_await WaitSeconds{0.5f};
        ++ticks;
    }
};

TEST_F(DemoSceneTest, RoutineWaitsUntilJustPastItsBoundary) {
    auto& ticker = runner.GetScene().Find("GameManager")->AddComponent<HalfSecondTicker>();
    runner.Step(0.25); // starts at 0.25 s: due at 0.75 s
    runner.Step(0.4999);
    EXPECT_EQ(ticker.ticks, 0);
    runner.Step(0.0002);
    EXPECT_EQ(ticker.ticks, 1);
}

TEST_F(DemoSceneTest, TapsPressTheTopmostButtonOnlyAndGridCellsLandInRowOrder) {
    std::vector<std::string> pressed;
    for (const char* name : {"Roll", "Ones", "Twos", "Threes"}) {
        // The name is captured by value because the loop variable changes, while the list is
        // shared by all four listeners.
        FindButton(name).onClick.AddListener([&pressed, name] { pressed.emplace_back(name); });
    }
    runner.Step();
    runner.Tap({450, 260});    // the roll button's uncovered left part
    runner.Tap({650, 260});    // the overlay covers the roll button here
    runner.Click({700, 1460}); // second cell of the first grid row
    runner.Tap({300, 1360});   // first cell of the second row
    // Four touches give three presses: the one on the overlay adds nothing, and no touch lands on
    // "Ones".
    EXPECT_EQ(pressed, (std::vector<std::string>{"Roll", "Twos", "Threes"}));

    Button& roll = FindButton("Roll");
    roll.interactable = false;
    runner.Tap({450, 260});
    // Restored before the object is deactivated, so the second tap tests inactivity alone.
    roll.interactable = true;
    roll.Owner().SetActive(false);
    runner.Tap({450, 260});
    EXPECT_EQ(pressed.size(), 3u);
}

TEST_F(DemoSceneTest, PressStartedOnOneButtonAndReleasedOnAnotherClicksNeither) {
    int clicks = 0;
    FindButton("Ones").onClick.AddListener([&] { ++clicks; });
    FindButton("Twos").onClick.AddListener([&] { ++clicks; });
    runner.TouchDown({300, 1460});
    // Separates press and release into two frames, as in a real drag from one button to the other.
    runner.Step();
    runner.TouchUp({700, 1460});
    runner.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(DemoSceneTest, CameraRayThroughTheScreenCentreHitsTheNearerBox) {
    runner.Step();
    Camera* camera = Camera::Main(runner.GetScene());
    ASSERT_NE(camera, nullptr);
    const auto hit = Raycast(runner.GetScene(), camera->ScreenPointToRay({540, 960}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "1");
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-4f);

    // With the nearer box inactive the same ray reaches "2". Both boxes lie on the ray, then, and
    // the first hit was chosen by distance.
    runner.GetScene().Find("1")->SetActive(false);
    EXPECT_EQ(Raycast(runner.GetScene(), camera->ScreenPointToRay({540, 960}))->collider->Owner().Name(),
              "2");
    // A ray near the corner passes both boxes and gives an empty result.
    EXPECT_FALSE(Raycast(runner.GetScene(), camera->ScreenPointToRay({5, 5})).has_value());
}

TEST_F(DemoSceneTest, CloneCopiesComponentsAndChildrenAndDestroyTakesEffectAtTheEndOfTheFrame) {
    runner.Step();
    SceneObject& roll = *runner.GetScene().Find("Roll");
    int originalClicks = 0;
    roll.GetComponent<Button>()->onClick.AddListener([&] { ++originalClicks; });
    SceneObject& board = *runner.GetScene().Find("Board");
    SceneObject& copy = runner.GetScene().Clone(roll, &board);
    copy.SetName("Sixes");

    ASSERT_NE(copy.FindChild("Text"), nullptr);
    auto* button = copy.GetComponent<Button>();
    // The copied reference must point to the copy's own image, or the copy would drive the
    // original's graphic.
    EXPECT_EQ(button->targetGraphic.Get(), copy.GetComponent<Image>())
        << "references inside the copy follow it";
    // The listener added above stays with the original, so a tap on the copy could not run it.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_EQ(board.ChildCount(), 6u);

    // A Ref turns false once its object is gone, so it can be tested after the destroy, when the
    // plain reference must no longer be used.
    const Ref<SceneObject> ref = &copy;
    copy.Destroy();
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    runner.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(board.ChildCount(), 5u);
    // The original is untouched by the end of its copy and still answers with its one listener.
    runner.Tap({450, 260});
    EXPECT_EQ(originalClicks, 1);
}

TEST_F(DemoSceneTest, LoadingAnotherSceneRemovesItsObjectsButKeepsThoseKeptAcrossLoads) {
    runner.Step();
    SceneObject& kept = runner.GetScene().CreateObject("Kept");
    runner.GetScene().KeepAcrossLoads(kept);
    // No frame is stepped after this load, so the old objects must already be gone when it
    // returns, unlike those removed with Destroy.
    runner.GetEngine().LoadScene("Empty", [](Scene&) {});
    EXPECT_EQ(runner.GetScene().Find("Canvas"), nullptr);
    // The address is compared, so the kept object must be the same one and not a copy made for the
    // new scene.
    EXPECT_EQ(runner.GetScene().Find("Kept"), &kept);
    EXPECT_EQ(runner.Log().Count(LogLevel::Info, "OnDestroy"), 3u);
}

} // namespace
