// Stepping the simulated clock and scripting pointer input.
#include "platform/headless/HeadlessRunner.h"

#include "engine/services/Input.h"
#include "engine/ui/RectTransform.h"

#include <chrono>
#include <cmath>

namespace engine::headless {

// Drives the engine on simulated time: every stepping, waiting and tapping call ends in one
// function that moves the local clock and the backend's clock before running a frame. Pointer
// events only go into the backend, so a step must follow them. The engine receives the local
// clock's address, so the clock is declared before it, to be built first and destroyed last.
HeadlessRunner::HeadlessRunner(HeadlessRunnerOptions options)
    : options_(options), backend_({options.screenSize, options.dataFolder}), localClock_(options.localTime),
      engine_(backend_,
              EngineOptions{options.assetsFolder, options.randomSeed, &localClock_, options.echoLog}) {
    engine_.GetLog().AddSink(log_);
}

void HeadlessRunner::Step() {
    Step(options_.frameSeconds);
}

void HeadlessRunner::Step(double seconds) {
    // Whole milliseconds come from the running total, not from each frame, so fractions are not
    // lost: at 1/60 s the first two frames advance 16, then 17 ms.
    const auto before = std::chrono::milliseconds(std::llround(std::floor(simulated_ * 1000.0)));
    simulated_ += seconds;
    const auto after = std::chrono::milliseconds(std::llround(std::floor(simulated_ * 1000.0)));
    localClock_.Advance(after - before);
    backend_.AdvanceClock(seconds);
    engine_.RunFrame();
}

void HeadlessRunner::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

void HeadlessRunner::RunFor(double seconds) {
    // The slack absorbs rounding in the summed frame times, which could otherwise cost an extra
    // frame.
    const double end = simulated_ + seconds - 1e-9;
    while (simulated_ < end) {
        Step();
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const double end = simulated_ + timeoutSeconds;
    while (simulated_ < end) {
        Step();
        // Not tested before the first frame: a condition that already holds still takes one, and a
        // zero timeout returns false untested.
        if (done()) {
            return true;
        }
    }
    return false;
}

void HeadlessRunner::Tap(Vec2 screenPoint, int fingerId) {
    TouchDown(screenPoint, fingerId);
    Step();
    TouchUp(screenPoint, fingerId);
    Step();
}

void HeadlessRunner::Click(Vec2 screenPoint) {
    backend_.Inject({PointerEventKind::MouseDown, screenPoint});
    Step();
    backend_.Inject({PointerEventKind::MouseUp, screenPoint});
    Step();
}

void HeadlessRunner::TouchDown(Vec2 screenPoint, int fingerId) {
    backend_.Inject({PointerEventKind::TouchDown, screenPoint, fingerId});
}

void HeadlessRunner::TouchUp(Vec2 screenPoint, int fingerId) {
    backend_.Inject({PointerEventKind::TouchUp, screenPoint, fingerId});
}

Vec2 HeadlessRunner::ScreenCenterOf(const RectTransform& rect) {
    engine_.RunLayout();
    return rect.ScreenRect().Center();
}

} // namespace engine::headless
