// Engine construction, services, hook registration, build scopes and scene loading.
#include "engine/core/Engine.h"

// The engine owns the services, so its implementation is where the core meets them; no core header does.
#include "engine/services/Input.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

Engine::Engine(Backend& backend, EngineOptions options)
    : backend_(backend), log_(std::make_unique<Log>()), stderrSink_(std::make_unique<StderrLogSink>()),
      resources_(std::make_unique<Resources>(options.assetsFolder, *log_)), input_(std::make_unique<Input>()),
      systemClock_(std::make_unique<SystemLocalClock>()),
      localClock_(options.localClock ? options.localClock : systemClock_.get()),
      random_(std::make_unique<Random>(options.randomSeed ? *options.randomSeed : std::random_device{}())),
      scene_(*this), startTime_(backend.Now()), mainThread_(std::this_thread::get_id()) {
    if (options.logToStderr) {
        log_->AddSink(*stderrSink_);
    }
    // Everything that saves (settings, logs) may count on the data folder being there.
    std::error_code error;
    std::filesystem::create_directories(backend_.DataFolder(), error);
    if (error) {
        log_->Warning("Cannot create the data folder " + backend_.DataFolder().string() + ": " +
                      error.message());
    }
}

Engine::~Engine() {
    DestroyAllUnder(*scene_.sceneHolder_);
    DestroyAllUnder(*scene_.keptHolder_);
    log_->RemoveSink(*stderrSink_);
}

SettingsStore& Engine::GetSettings() {
    if (!settings_) { // read on first use, so that log sinks added after construction see its warnings
        settings_ = std::make_unique<SettingsStore>(DataFolder() / SETTINGS_FILE_NAME, *log_);
    }
    return *settings_;
}

void Engine::InjectPointerEvent(const PointerEvent& event) {
    injectedEvents_.push_back(event);
}

PointerDispatcher* Engine::CurrentPointerDispatcher() const {
    for (const Ref<PointerDispatcher>& dispatcher : pointerDispatchers_) {
        if (PointerDispatcher* alive = dispatcher.Get()) {
            return alive;
        }
    }
    return nullptr;
}

void Engine::RegisterLayoutRoot(LayoutRoot& root) {
    layoutRoots_.emplace_back(&root);
}

void Engine::RunLayout() {
    std::erase_if(layoutRoots_, [](const Ref<LayoutRoot>& root) { return !root; });
    const Vec2 screen = ScreenSize();
    unorderedRoots_.clear();
    for (const Ref<LayoutRoot>& root : layoutRoots_) {
        if (root->Owner().ActiveInHierarchy()) {
            root->Layout(screen, backend_);
            unorderedRoots_.push_back(root.Get());
        }
    }
    // Registration order is not the tree's once objects move; with one canvas (the game's) no walk is needed.
    shownRoots_.clear();
    if (unorderedRoots_.size() <= 1) {
        shownRoots_.swap(unorderedRoots_);
        return;
    }
    scene_.VisitUntil(
        [&](const SceneObject& object) {
            for (LayoutRoot* root : unorderedRoots_) {
                if (&root->Owner() == &object) {
                    shownRoots_.push_back(root);
                }
            }
            return shownRoots_.size() == unorderedRoots_.size();
        },
        false);
}

void Engine::ObjectCreated(SceneObject& object) {
    if (buildDepth_ > 0) {
        built_.emplace_back(&object);
    }
}

void Engine::ComponentAdded(Component& component) {
    AssertMainThread();
    components_.push_back(&component);
    pendingStart_.push_back(&component);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&component);
    } else {
        Wake(component);
    }
}

void Engine::Wake(Component& component) {
    component.awake_ = true;
    component.Awake();
}

void Engine::WakePending() {
    // Through references: an Awake may load a scene at once, taking others that wait here with it.
    const std::vector<Ref<Component>> waiting(pendingAwake_.begin(), pendingAwake_.end());
    pendingAwake_.clear();
    for (const Ref<Component>& component : waiting) {
        if (Component* alive = component.Get(); alive && !alive->destroyed_) {
            Wake(*alive);
        }
    }
}

Engine::BuildScope::BuildScope(Engine& engine)
    : engine_(engine), firstObject_(engine.built_.size()), firstComponent_(engine.pendingAwake_.size()) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (!committed_) {
        engine_.DiscardBuild(firstObject_, firstComponent_);
        --engine_.buildDepth_;
    }
}

void Engine::BuildScope::Commit() {
    assert(!committed_ && "BuildScope::Commit was called twice: commit a build once, at its end");
    committed_ = true;
    if (--engine_.buildDepth_ > 0) {
        return; // an enclosing build may still fail and take this one with it
    }
    engine_.built_.clear();
    engine_.WakePending();
}

void Engine::DiscardBuild(std::size_t firstObject, std::size_t firstComponent) {
    // Components first: some may sit on objects from before the build, which stay. None has woken, so
    // none gets an OnDestroy.
    const std::vector<Component*> made(pendingAwake_.begin() + static_cast<std::ptrdiff_t>(firstComponent),
                                       pendingAwake_.end());
    for (Component* component : made) {
        component->destroyed_ = true;
        routines_.StopOwnedBy(component->Id());
    }
    ForgetDestroyedComponents();
    for (Component* component : made) {
        std::erase_if(component->owner_->components_, [component](const std::unique_ptr<Component>& owned) {
            return owned.get() == component;
        });
    }
    for (std::size_t i = firstObject; i < built_.size(); ++i) {
        if (SceneObject* object = built_[i].Get()) {
            DestroyNow(*object);
        }
    }
    built_.resize(firstObject);
}

void Engine::LoadScene(std::string name, std::function<void(Scene&)> build) {
    AssertMainThread();
    PendingLoad load{std::move(name), std::move(build)};
    if (inFrame_ || scene_.IsWalking() || buildDepth_ > 0) {
        pendingLoad_ = std::move(load);
    } else {
        PerformLoad(std::move(load));
    }
}

void Engine::PerformLoad(PendingLoad load) {
    DestroyAllUnder(*scene_.sceneHolder_);
    scene_.SetName(std::move(load.name));
    BuildScope scope(*this);
    load.build(scene_);
    scope.Commit();
}

} // namespace engine
