// The main-thread queue's accessor, kept out of the header so that it need not include the engine.
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Engine.h"

namespace engine {

ActionQueue& MainThreadQueue::Instance(Engine& engine) {
    return engine.GetActionQueue();
}

} // namespace engine
