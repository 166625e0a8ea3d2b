// Finding or creating the queue's scene object.
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Engine.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Instance(Engine& engine) {
    if (MainThreadQueue* existing = engine.GetScene().FindFirst<MainThreadQueue>()) {
        return *existing;
    }
    SceneObject& object = engine.GetScene().CreateObject(OBJECT_NAME);
    engine.GetScene().KeepAcrossLoads(object);
    return object.AddComponent<MainThreadQueue>();
}

void MainThreadQueue::Awake() {
    queue_ = &GetEngine().GetActionQueue();
}

} // namespace engine
