// The main-thread action queue as a scene object: other threads hand actions to it, and the engine
// runs them on the main thread in its queue phase. Instance() creates the object when there is none.
#pragma once

#include "engine/core/ActionQueue.h"
#include "engine/core/Component.h"

#include <functional>

namespace engine {

class MainThreadQueue final : public Component {
public:
    static constexpr const char* OBJECT_NAME = "MainThreadQueue";

    // The scene's queue; when there is none, a new object kept across scene loads carries one.
    static MainThreadQueue& Instance(Engine& engine);

    void Awake() override;
    // Safe from any thread once the component has woken up.
    void Enqueue(std::function<void()> action) { queue_->Enqueue(std::move(action)); }

private:
    ActionQueue* queue_ = nullptr;
};

} // namespace engine
