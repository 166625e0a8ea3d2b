// Base of everything attached to a scene object: the lifecycle hooks the engine calls, timed
// routines owned by the component, and cloning support.
//
// Lifecycle: Awake when the component is created (after the whole scene or clone is built when it
// comes from a scene load or a clone), Start once before its first frame (in creation order, while its
// object is active in the hierarchy), Update every frame while its object is active, OnDestroy at the
// end of the frame in which its object was destroyed. OnDestroy comes only after Awake: the components
// of a build that threw are removed without either.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Engine;
class SceneObject;
class Component;

// Original id to clone, filled while a subtree is cloned so that references inside it follow the copy.
class CloneMap {
public:
    void Add(ObjectId original, Object* copy) { copies_[original] = copy; }
    // The clone's counterpart of `ref` when it points inside the cloned subtree, else `ref` itself.
    template <class T> Ref<T> Remap(const Ref<T>& ref) const {
        const auto found = copies_.find(ref.Id());
        return found == copies_.end() ? ref : Ref<T>(static_cast<T*>(found->second));
    }

private:
    std::unordered_map<ObjectId, Object*> copies_;
};

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has not started.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& Owner() const;
    Engine& GetEngine() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Runs the routine's first step at once, then advances it once per frame until it ends, is
    // stopped, or this component's object is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    bool IsRoutineRunning(RoutineHandle handle) const;

    // A fresh copy for Scene::Clone; derive from Cloneable<T> to get one.
    virtual std::unique_ptr<Component> CloneComponent() const;
    // Lets a clone point at the cloned counterparts of references into the cloned subtree.
    virtual void RemapReferences(const CloneMap&) {}

    bool IsStarted() const { return started_; }

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool awake_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Gives a component a CloneComponent made from its copy constructor.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
