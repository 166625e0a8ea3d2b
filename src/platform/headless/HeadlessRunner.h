// Runs the engine frame by frame on the headless backend, for tests and unattended play: a fixed
// frame time on a simulated clock, taps and clicks at screen points, and the log kept in memory.
//
//   HeadlessRunnerOptions options;
//   options.dataFolder = folder;
//   HeadlessRunner runner(options);
//   runner.GetEngine().LoadScene("Demo", BuildDemo);
//   runner.Step();                          // one frame
//   runner.Tap(runner.ScreenCenterOf(btn)); // touch down in one frame, up in the next
//   runner.RunFor(0.5);                     // frames until half a simulated second has passed
//   runner.Log().Contains(LogLevel::Info, "...");
#pragma once

#include "engine/core/Engine.h"
#include "engine/services/Audio.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace engine {
class RectTransform;
}

namespace engine::headless {

struct HeadlessRunnerOptions {
    double frameSeconds = 1.0 / 60.0;
    Vec2 screenSize{1080.0f, 1920.0f};
    std::filesystem::path dataFolder; // empty: the per-user data folder
    std::filesystem::path assetsFolder = "assets";
    std::uint32_t randomSeed = 1;
    // The local wall clock at the start; it moves with the simulated clock.
    LocalDateTime localTime{2026, 1, 1, 12, 0, 0, 0};
    bool echoLog = false; // also write the log to standard error
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(HeadlessRunnerOptions options = {});

    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }
    HeadlessBackend& Backend() { return backend_; }
    MemoryLogSink& Log() { return log_; }
    NullAudioDevice& Audio() { return backend_.SilentAudio(); }
    ManualLocalClock& LocalTime() { return localClock_; }

    // One frame of the fixed frame time, or one frame lasting `seconds`.
    void Step();
    void Step(double seconds);
    void StepFrames(int count);
    // Fixed-time frames until at least `seconds` of simulated time have passed.
    void RunFor(double seconds);
    // Fixed-time frames until `done` holds (tested after each frame) or `timeoutSeconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);

    // A finger pressed in one frame and lifted in the next (two frames).
    void Tap(Vec2 screenPoint, int fingerId = 0);
    // The primary mouse button pressed in one frame and released in the next (two frames).
    void Click(Vec2 screenPoint);
    // Single events for the next frame, for presses that last.
    void TouchDown(Vec2 screenPoint, int fingerId = 0);
    void TouchUp(Vec2 screenPoint, int fingerId = 0);

    // Where to tap a UI element: the centre of its rectangle on screen, after a fresh layout.
    Vec2 ScreenCenterOf(const RectTransform& rect);

private:
    HeadlessRunnerOptions options_;
    HeadlessBackend backend_;
    ManualLocalClock localClock_;
    MemoryLogSink log_;
    Engine engine_;
    double simulated_ = 0.0;
};

} // namespace engine::headless
