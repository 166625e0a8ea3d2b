// A small scene shaped like the game's: a manager, a roller and a lock controller on start-up, a UI
// with a roll button, a grid of category buttons and a blocking overlay, a camera and two boxes.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace demo {

// Writes "<phase> <name>" to the engine's log for each lifecycle step, so tests can read the order.
class LifecycleProbe : public engine::Component {
public:
    explicit LifecycleProbe(std::string name) : name_(std::move(name)) {}
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string name_;
};

// Starts six routines that keep waiting, as a busy game frame would: timers, per-frame steps, a condition.
class BusyRoutines : public engine::Component {
public:
    void Start() override;
    int ticks = 0;

private:
    engine::Routine Timer(float seconds);
    engine::Routine EveryFrame();
    engine::Routine WaitForever();
};

void BuildDemoScene(engine::Scene& scene);
// Adds plain objects until the scene holds about `total` objects, and the busy routines.
void AddBusyLoad(engine::Scene& scene, int total);
// How many objects the scene holds, shown or hidden.
int CountObjects(const engine::Scene& scene);

} // namespace demo
