// The window's loop in this process, on SDL's offscreen video driver: an idle game draws no frames, a
// routine's time or an event wakes it, and the time it slept does not jump an animation ahead.
#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "app/PlayCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Long enough for the title to settle, even in a sanitizer build on a busy machine.
constexpr double SETTLED_SECONDS = 1.5;
constexpr auto SAFETY_LIMIT = std::chrono::seconds(20);

struct FrameSeen {
    double now;
    float deltaTime;
};

void PushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event); // safe from any thread
}

// Notes the time of every frame.
class FrameWatch : public engine::Component {
public:
    explicit FrameWatch(std::vector<FrameSeen>& frames) : frames_(frames) {}
    void Update() override { frames_.push_back({GetEngine().Time().now, GetEngine().Time().deltaTime}); }

private:
    std::vector<FrameSeen>& frames_;
};

// Ends the routine's wait by closing the window.
class TimedQuit : public engine::Component {
public:
    explicit TimedQuit(double& wokeAt) : wokeAt_(wokeAt) {}
    void Start() override { StartRoutine(QuitLater()); }

private:
    engine::Routine QuitLater() {
        co_await engine::WaitSeconds{static_cast<float>(SETTLED_SECONDS)};
        wokeAt_ = GetEngine().Time().now;
        PushEvent(SDL_QUIT);
    }
    double& wokeAt_;
};

// Sends the events of a script from another thread, as a desktop would; the last one closes the window.
// Stops early once the window is gone.
class EventScript {
public:
    struct Step {
        std::chrono::milliseconds after;
        Uint32 type;
    };
    explicit EventScript(std::vector<Step> steps)
        : thread_([this, steps = std::move(steps)] {
              std::unique_lock lock(mutex_);
              for (const Step& step : steps) {
                  if (wake_.wait_for(lock, step.after, [this] { return done_; })) {
                      return;
                  }
                  PushEvent(step.type);
              }
          }) {}
    EventScript(const EventScript&) = delete;
    EventScript& operator=(const EventScript&) = delete;
    ~EventScript() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

class WindowPacing : public ::testing::Test {
protected:
    void SetUp() override { testutil::UseOffscreenWindow(); }

    void RunWindow(const std::function<void(engine::Engine&)>& whileOpen) {
        SixDiceApp::PlayOptions options;
        options.dataDir = folder.Path() / "data";
        EXPECT_EQ(SixDiceApp::RunWindow(options, whileOpen), 0);
    }

    static engine::SceneObject& Holder(engine::Engine& engine) {
        return engine.GetScene().CreateObject("PacingProbe");
    }

    testutil::TempFolder folder;
};

TEST_F(WindowPacing, AnIdleTitleDrawsNothingUntilAnEventWhoseFrameDoesNotCountTheSleep) {
    std::vector<FrameSeen> frames;
    const auto settled = std::chrono::milliseconds(static_cast<int>(SETTLED_SECONDS * 1000));
    std::optional<EventScript> script;
    RunWindow([&](engine::Engine& engine) {
        Holder(engine).AddComponent<FrameWatch>(frames);
        script.emplace(std::vector<EventScript::Step>{{settled * 2, SDL_USEREVENT}, {settled, SDL_QUIT}});
    });

    ASSERT_FALSE(frames.empty());
    // The event comes twice the settling time after the scene load, a little before that after the first
    // frame.
    const double start = frames.front().now;
    const double eventAt = start + 2 * SETTLED_SECONDS - 0.3;
    const auto idleFrame = std::find_if(frames.begin(), frames.end(), [&](const FrameSeen& frame) {
        return frame.now > start + SETTLED_SECONDS && frame.now < eventAt;
    });
    EXPECT_EQ(idleFrame, frames.end())
        << "a frame was drawn " << idleFrame->now - start << " s after the first, with nothing moving";
    const auto woken = std::find_if(frames.begin(), frames.end(),
                                    [&](const FrameSeen& frame) { return frame.now >= eventAt; });
    ASSERT_NE(woken, frames.end()) << "the event did not wake the loop";
    EXPECT_LT(woken->deltaTime, 0.25f) << "the frame after the sleep counted the sleep as animation time";
}

TEST_F(WindowPacing, ARoutineWaitingOnTimeWakesTheIdleLoopWhenItIsDue) {
    double wokeAt = -1.0;
    const EventScript safety(
        {{std::chrono::duration_cast<std::chrono::milliseconds>(SAFETY_LIMIT), SDL_QUIT}});
    double startedAt = 0.0;
    RunWindow([&](engine::Engine& engine) {
        startedAt = engine.Time().now;
        Holder(engine).AddComponent<TimedQuit>(wokeAt);
    });
    ASSERT_GE(wokeAt, 0.0) << "the routine never woke";
    EXPECT_GE(wokeAt - startedAt, SETTLED_SECONDS);
    EXPECT_LT(wokeAt - startedAt, SETTLED_SECONDS + 1.0);
}

} // namespace
