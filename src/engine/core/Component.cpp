// Component ownership, engine access and routine helpers.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <cassert>

namespace engine {

// The members left out of the initializer list take their in-class defaults: a null owner_ and all
// three flags false.
Component::Component(const Component& other) : Object(other) {}

SceneObject& Component::Owner() const {
    // owner_ is still null while a constructor runs, so engine access and routines must wait until
    // the component is attached.
    assert(owner_ && "component is not attached: create it with SceneObject::AddComponent");
    return *owner_;
}

Engine& Component::GetEngine() const {
    return Owner().GetEngine();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The id marks this component as the routine's owner; destruction passes the same id to
    // StopOwnedBy.
    return GetEngine().Routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return GetEngine().Routines().IsRunning(handle);
}

std::unique_ptr<Component> Component::CloneComponent() const {
    // With NDEBUG defined the assert compiles away and the caller receives null.
    assert(false && "this component type cannot be cloned: derive it from engine::Cloneable<YourType>");
    return nullptr;
}

} // namespace engine
