// Timed routines: first step at once, waits checked once per frame from the next frame on, stopping
// by handle, from inside, and with the owner.
#include "ScratchRunner.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace engine;

// Its routines write their progress to the journal, so a test can compare the exact steps taken so
// far with the ones it expects.
class Host : public Component {
public:
    std::vector<std::string> journal;
    bool flag = false;

    Routine Seconds(float wait) {
        journal.push_back("before");
        co_await WaitSeconds{wait};
        journal.push_back("after");
    }
    // The routine also suspends after its last entry, so it ends one frame later than that entry:
    // with a count of 2 started in frame 1 it writes in frames 1 and 2 and finishes in frame 3.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back("frame " + std::to_string(GetEngine().Time().frame));
            co_await NextFrame{};
        }
    }
    Routine Until() {
        // The condition writes an entry each time it is evaluated, which lets a test count the
        // evaluations. It captures the component itself, so the component has to live as long as
        // the wait.
        co_await WaitUntil{[this] {
            journal.push_back("test");
            return flag;
        }};
        journal.push_back("done");
    }
    // The handle comes by pointer because it does not exist yet when the coroutine is created:
    // StartRoutine returns it only after the first step has run.
    Routine StopsItself(const RoutineHandle* self) {
        co_await NextFrame{}; // the handle is known from the second step on
        journal.push_back("step");
        // Stopping itself does not cut the running step short. The code goes on to the next
        // suspension, and from there it must not be resumed.
        StopRoutine(*self);
        co_await NextFrame{};
        journal.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    testutil::ScratchRunner runner;
    // Declared after the runner, because its initializer already creates an object in the runner's
    // scene.
    Host& host = runner.GetScene().CreateObject("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheWaitEndsJustPastItsBoundary) {
    runner.Step(1.0); // now = 1 s
    const RoutineHandle handle = host.StartRoutine(host.Seconds(0.5f));
    EXPECT_EQ(host.journal, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(host.IsRoutineRunning(handle));
    // The wait was started at 1 s and is due at 1.5 s. This step brings the clock to 1.4999 s,
    // just short of it, and the next one to 1.5001 s.
    runner.Step(0.4999);
    EXPECT_EQ(host.journal.size(), 1u);
    runner.Step(0.0002);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeInTheNextFrame) {
    runner.Step();
    host.StartRoutine(host.Seconds(0.0f));
    host.StartRoutine(host.Frames(3));
    EXPECT_EQ(host.journal, (std::vector<std::string>{"before", "frame 1"}));
    // Frame 2 ends the zero wait and writes the second entry of the counting routine, frame 3
    // writes its third, and frame 4 only lets it finish.
    runner.StepFrames(3);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"before", "frame 1", "after", "frame 2", "frame 3"}));
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrameAndNotAgainOnceItHolds) {
    host.StartRoutine(host.Until());
    EXPECT_EQ(host.journal, (std::vector<std::string>{"test"}));
    // One test came from the start itself and two come from these frames. The next frame tests a
    // fourth time, finds the flag set and finishes, so the last frame adds nothing.
    runner.StepFrames(2);
    host.flag = true;
    runner.StepFrames(2);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"test", "test", "test", "test", "done"}));
    host.journal.clear();
    host.StartRoutine(host.Until()); // already true: no suspension
    EXPECT_EQ(host.journal, (std::vector<std::string>{"test", "done"}));
}

TEST_F(RoutineTest, StoppedRoutinesRunNoFurtherAndStaleHandlesAreHarmless) {
    const RoutineHandle handle = host.StartRoutine(host.Frames(10));
    host.StopRoutine(handle);
    // Stopping the same handle again, or an empty one, has to be a plain no-op.
    host.StopRoutine(handle);
    host.StopRoutine({});
    RoutineHandle self;
    // The routine keeps the address of this local and reads it in its second step, after the
    // assignment here has been made.
    self = host.StartRoutine(host.StopsItself(&self));
    runner.StepFrames(3);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"frame 0", "step"}));
    EXPECT_EQ(runner.GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnersObject) {
    host.StartRoutine(host.Frames(10));
    runner.Step();
    // The routine still has entries to write at this point, so a count of zero can only come from
    // the owner's end.
    host.Owner().Destroy();
    runner.StepFrames(3);
    EXPECT_EQ(runner.GetEngine().Routines().RunningCount(), 0u);
}

// A routine started from an Update that waits a frame is advanced in the next frame, not in this one.
class StartsInUpdate : public Component {
public:
    std::vector<std::uint64_t> resumedIn;
    void Update() override {
        // Update runs every frame, and without this guard each frame would start one more routine.
        if (!started_) {
            started_ = true;
            StartRoutine(Run());
        }
    }

private:
    Routine Run() {
        co_await NextFrame{};
        resumedIn.push_back(GetEngine().Time().frame);
    }
    bool started_ = false;
};

TEST_F(RoutineTest, RoutineStartedMidFrameIsFirstAdvancedInTheNextFrame) {
    auto& starter = runner.GetScene().CreateObject("Starter").AddComponent<StartsInUpdate>();
    runner.StepFrames(3);
    // The Update of frame 1 starts the routine. A 1 here would mean that it was resumed in the
    // frame that started it.
    EXPECT_EQ(starter.resumedIn, (std::vector<std::uint64_t>{2}));
}

} // namespace

// What a loop that sleeps while nothing moves asks the engine: when the next frame has work.
TEST_F(RoutineTest, NextWorkTimeIsNowWhileARoutineRunsEachFrameTheWakeUpWhileItWaitsOnTime) {
    Engine& engine = runner.GetEngine();
    // This frame also gets the fixture's Host past its Start. A shown component still waiting to
    // start counts as work, and the time below would then not be infinite.
    runner.Step(1.0);
    EXPECT_EQ(engine.NextWorkTime(), std::numeric_limits<double>::infinity());

    host.StartRoutine(host.Seconds(0.5f));
    EXPECT_NEAR(engine.NextWorkTime(), engine.Time().now + 0.5, 1e-6);
    host.StartRoutine(host.Frames(2));
    EXPECT_EQ(engine.NextWorkTime(), engine.Time().now);
    // The counting routine writes in the current frame and the next and finishes in the one after,
    // so two frames are needed to be rid of it.
    runner.StepFrames(2);
    // The clock has moved on, so the wake-up is given as an absolute time: started at 1 s plus
    // half a second.
    EXPECT_NEAR(engine.NextWorkTime(), 1.5, 1e-6) << "only the timed wait is left";
    host.StartRoutine(host.Until());
    EXPECT_EQ(engine.NextWorkTime(), engine.Time().now) << "a condition is tested every frame";
}

TEST_F(RoutineTest, AComponentWaitingToStartIsWorkOnlyOnceItsObjectIsShown) {
    Engine& engine = runner.GetEngine();
    runner.Step(1.0);
    SceneObject& hidden = runner.GetScene().CreateObject("Hidden");
    // Hidden before the component is attached, so that no frame can start it in between.
    hidden.SetActive(false);
    hidden.AddComponent<Host>();
    runner.Step(0.1);
    EXPECT_EQ(engine.NextWorkTime(), std::numeric_limits<double>::infinity());
    hidden.SetActive(true);
    EXPECT_EQ(engine.NextWorkTime(), engine.Time().now);
}

TEST_F(RoutineTest, AnAnimationWokenAfterASleepStartsFromItsStart) {
    Engine& engine = runner.GetEngine();
    runner.Step(1.0);
    // The limit is set ahead of the frame it applies to: five seconds pass, yet the step handed to
    // animations is a sixtieth of a second.
    engine.LimitNextDeltaTime(1.0f / 60.0f);
    runner.Step(5.0); // slept five seconds
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 1.0f / 60.0f);
    EXPECT_NEAR(engine.Time().now, 6.0, 1e-6) << "the clock itself does not lose the sleep";
    runner.Step(0.5);
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.5f) << "the limit holds for one frame only";
}
