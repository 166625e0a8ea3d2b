// The frame loop (order documented in Engine.h) and end-of-frame destruction.
#include "engine/core/Engine.h"

#include "engine/services/Input.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Raises a flag (the frame runs, the frame draws) until the scope ends, also by an exception such as
// one from a scene build.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

void Engine::RunFrame() {
    // Also never from inside a walk over the tree: the destruction phase would free what is walked.
    assert(
        !inFrame_ && !scene_.IsWalking() &&
        "RunFrame was called from inside a frame or a walk over the scene: call it only from the main loop");
    const FlagScope frame(inFrame_);
    ReadClock();
    routines_.BeginFrame(time_.frame, time_.now);

    pointerEvents_.clear();
    backend_.PollInput(pointerEvents_);
    pointerEvents_.insert(pointerEvents_.end(), injectedEvents_.begin(), injectedEvents_.end());
    injectedEvents_.clear();
    input_->BeginFrame(pointerEvents_);
    std::erase_if(pointerDispatchers_, [](const Ref<PointerDispatcher>& dispatcher) { return !dispatcher; });
    if (PointerDispatcher* dispatcher = CurrentPointerDispatcher()) {
        dispatcher->DispatchPointers(*input_);
    }

    RunStarts();
    RunUpdates();
    routines_.Advance();
    actionQueue_.Drain();

    SweepDestroyed();
    if (pendingLoad_) {
        PendingLoad load = std::move(*pendingLoad_);
        pendingLoad_.reset();
        PerformLoad(std::move(load));
        SweepDestroyed();
    }

    RunLayout();
    const FlagScope drawing(drawing_);
    backend_.Draw(*this);
}

void Engine::ReadClock() {
    const double now = backend_.Now() - startTime_;
    time_.deltaTime = static_cast<float>(now - time_.now);
    if (deltaTimeLimit_) {
        time_.deltaTime = std::min(time_.deltaTime, *deltaTimeLimit_);
        deltaTimeLimit_.reset();
    }
    time_.now = now;
    ++time_.frame;
}

double Engine::NextWorkTime() const {
    // A component under an inactive object waits for its Start until something shows it.
    const bool startDue =
        std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Component* component) {
            return component && component->owner_->ActiveInHierarchy();
        });
    const bool pending = startDue || !destroyQueue_.empty() || pendingLoad_ || !injectedEvents_.empty() ||
                         actionQueue_.PendingCount() > 0;
    return pending ? time_.now : routines_.NextDueTime();
}

void Engine::RunStarts() {
    // Start may create components; they are appended and start in this same walk.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i];
        if (component && component->owner_->ActiveInHierarchy()) {
            pendingStart_[i] = nullptr;
            component->started_ = true;
            component->Start();
        }
    }
    std::erase(pendingStart_, nullptr);
}

void Engine::RunUpdates() {
    // Components added during the walk are appended and wait for their Start in the next frame. A
    // clone that throws removes what it made at once, so the list is read within its current size.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < std::min(count, components_.size()); ++i) {
        Component* component = components_[i];
        if (component->started_ && component->owner_->ActiveInHierarchy()) {
            component->Update();
        }
    }
}

void Engine::Destroy(SceneObject& object) {
    AssertMainThread();
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::SweepDestroyed() {
    // OnDestroy may destroy more objects; they are swept in the same phase.
    while (!destroyQueue_.empty()) {
        sweeping_.swap(destroyQueue_);
        for (const Ref<SceneObject>& object : sweeping_) {
            if (SceneObject* alive = object.Get()) {
                DestroyNow(*alive);
            }
        }
        sweeping_.clear();
    }
}

void Engine::DestroyNow(SceneObject& object) {
    for (const SceneObject* ancestor = &object; ancestor; ancestor = ancestor->parent_) {
        if (ancestor->dying_) { // asked for from an OnDestroy below: it goes with the ancestor
            return;
        }
    }
    scene_.AssertCanReshape();
    object.dying_ = true;
    object.destroyRequested_ = true;
    EndComponentsUnder(object);
    ForgetDestroyedComponents();
    const std::unique_ptr<SceneObject> owned = object.DetachFromParent();
}

void Engine::EndComponentsUnder(const SceneObject& object) {
    // The OnDestroy calls are a walk: the tree keeps its shape until the subtree is gone. An OnDestroy
    // may still attach components below; they go too, after their own OnDestroy.
    const SceneObject::WalkScope walk(object);
    for (;;) {
        std::vector<Component*> doomed = object.GetComponentsInChildren<Component>(true);
        std::erase_if(doomed, [](const Component* component) { return component->destroyed_; });
        if (doomed.empty()) {
            return;
        }
        for (Component* component : doomed) {
            component->destroyed_ = true;
        }
        for (Component* component : doomed) {
            if (component->awake_) {
                component->OnDestroy();
            }
            routines_.StopOwnedBy(component->Id());
        }
    }
}

void Engine::ForgetDestroyedComponents() {
    const auto isDestroyed = [](const Component* component) { return component && component->destroyed_; };
    std::erase_if(components_, isDestroyed);
    std::erase_if(pendingStart_, isDestroyed);
    std::erase_if(pendingAwake_, isDestroyed);
}

void Engine::DestroyAllUnder(SceneObject& holder) {
    while (holder.ChildCount() > 0) {
        DestroyNow(holder.Child(holder.ChildCount() - 1));
    }
}

} // namespace engine
