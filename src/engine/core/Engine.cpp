// Engine construction, services, hook registration and scene loading.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>

namespace engine {

Engine::Engine(Backend& backend, EngineOptions options)
    : backend_(backend), resources_(options.assetsFolder, log_),
      localClock_(options.localClock ? options.localClock : &systemClock_),
      random_(options.randomSeed ? *options.randomSeed : std::random_device{}()), scene_(*this),
      startTime_(backend.Now()) {
    if (options.logToStderr) {
        log_.AddSink(stderrSink_);
    }
    // Everything that saves (settings, logs) may count on the data folder being there.
    std::error_code error;
    std::filesystem::create_directories(backend_.DataFolder(), error);
    if (error) {
        log_.Warning("Cannot create the data folder " + backend_.DataFolder().string() + ": " + error.message());
    }
}

Engine::~Engine() {
    DestroyAllUnder(*scene_.sceneHolder_);
    DestroyAllUnder(*scene_.keptHolder_);
    log_.RemoveSink(stderrSink_);
}

SettingsStore& Engine::GetSettings() {
    if (!settings_) { // read on first use, so that log sinks added after construction see its warnings
        settings_.emplace(DataFolder() / SETTINGS_FILE_NAME, log_);
    }
    return *settings_;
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
    for (const Ref<LayoutRoot>& root : layoutRoots_) {
        if (root->Owner().ActiveInHierarchy()) {
            root->Layout(screen, backend_);
        }
    }
}

void Engine::ComponentAdded(Component& component) {
    components_.push_back(&component);
    pendingStart_.push_back(&component);
    if (awakeDeferral_ > 0) {
        pendingAwake_.push_back(&component);
    } else {
        component.Awake();
    }
}

void Engine::DeferAwake(bool defer) {
    awakeDeferral_ += defer ? 1 : -1;
    assert(awakeDeferral_ >= 0 && "DeferAwake(false) without a matching DeferAwake(true)");
    if (awakeDeferral_ > 0) {
        return;
    }
    std::vector<Component*> waiting;
    waiting.swap(pendingAwake_);
    for (Component* component : waiting) {
        if (!component->destroyed_) {
            component->Awake();
        }
    }
}

void Engine::LoadScene(std::string name, std::function<void(Scene&)> build) {
    PendingLoad load{std::move(name), std::move(build)};
    if (inFrame_) {
        pendingLoad_ = std::move(load);
    } else {
        PerformLoad(std::move(load));
    }
}

void Engine::PerformLoad(PendingLoad load) {
    DestroyAllUnder(*scene_.sceneHolder_);
    scene_.SetName(std::move(load.name));
    DeferAwake(true);
    load.build(scene_);
    DeferAwake(false);
}

} // namespace engine
