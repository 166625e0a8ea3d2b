// The main-thread action queue: other threads hand actions to it, and the engine runs them on the main
// thread in its queue phase. It is the engine's own queue, so there is always exactly one and nothing to
// find or make in the scene.
#pragma once

#include "engine/core/ActionQueue.h"

namespace engine {

class Engine;

class MainThreadQueue {
public:
    MainThreadQueue() = delete;

    // The engine's queue; safe to enqueue on from any thread while the engine lives.
    static ActionQueue& Instance(Engine& engine);
};

} // namespace engine
