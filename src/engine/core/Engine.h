// The engine: owns the scene, the services and the routines, and runs one frame at a time.
//
// One frame, always in this order:
//   1. time      the backend's clock is read once; Time() holds it for the whole frame
//   2. input     pointer events become touches and mouse state; the UI event system presses buttons
//   3. steps     Start of components new since the last frame (creation order), then every Update
//   4. routines  timed routines that are due, in the order they were started
//   5. queue     actions handed over from other threads, in the order they were queued
//   6. destroy   objects destroyed during the frame go (OnDestroy, routines stopped); a scene load
//                asked for during the frame happens here
//   7. layout    every canvas lays out its UI for the current screen size
//   8. draw      the backend draws the scene
#pragma once

#include "engine/core/ActionQueue.h"
#include "engine/core/Backend.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/services/Input.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions {
    std::filesystem::path assetsFolder = "assets";
    std::optional<std::uint32_t> randomSeed; // none: seeded from the system
    LocalClock* localClock = nullptr;        // none: the system's local time; must outlive the engine
    bool logToStderr = true;
};

struct FrameTime {
    std::uint64_t frame = 0; // the frame being run; 0 before the first
    double now = 0.0;        // seconds since the engine was made
    float deltaTime = 0.0f;  // seconds between the last frame and this one
};

inline constexpr const char* SETTINGS_FILE_NAME = "settings.json";

class Engine {
public:
    explicit Engine(Backend& backend, EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    void RunFrame();
    const FrameTime& Time() const { return time_; }

    Scene& GetScene() { return scene_; }
    const Scene& GetScene() const { return scene_; }
    // Removes the loaded scene's objects (not those kept across loads), then builds the new one; the
    // new components' Awake runs after `build` returns. Asked for during a frame, it happens at the end
    // of that frame's destruction phase.
    void LoadScene(std::string name, std::function<void(Scene&)> build);
    // Destruction takes effect in the destruction phase of the current frame (or of the next one, when
    // asked for between frames).
    void Destroy(SceneObject& object);

    Log& GetLog() { return log_; }
    SettingsStore& GetSettings();
    Resources& GetResources() { return resources_; }
    const Input& GetInput() const { return input_; }
    // Hands an event to the next input phase as if the backend had reported it (keyboard shortcuts
    // tap through the same path as a finger).
    void InjectPointerEvent(const PointerEvent& event) { injectedEvents_.push_back(event); }
    AudioDevice& GetAudio() { return backend_.Audio(); }
    const LocalClock& GetLocalClock() const { return *localClock_; }
    Random& GetRandom() { return random_; }
    Clipboard& GetClipboard() { return backend_.GetClipboard(); }
    ActionQueue& GetActionQueue() { return actionQueue_; }
    Backend& GetBackend() { return backend_; }
    std::filesystem::path DataFolder() const { return backend_.DataFolder(); }
    Vec2 ScreenSize() const { return backend_.ScreenSize(); }
    RoutineScheduler& Routines() { return routines_; }

    // The UI hooks register themselves in Awake; the oldest live dispatcher is the current one.
    void RegisterPointerDispatcher(PointerDispatcher& dispatcher) {
        pointerDispatchers_.emplace_back(&dispatcher);
    }
    PointerDispatcher* CurrentPointerDispatcher() const;
    void RegisterLayoutRoot(LayoutRoot& root);
    // Lays out every canvas now (the layout phase, also used before a UI ray cast).
    void RunLayout();

    // Called by SceneObject::AttachComponent.
    void ComponentAdded(Component& component);
    // While deferred (nestable), new components wait with their Awake until the outermost end.
    void DeferAwake(bool defer);

private:
    struct PendingLoad {
        std::string name;
        std::function<void(Scene&)> build;
    };

    void ReadClock();
    void RunStarts();
    void RunUpdates();
    void SweepDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyAllUnder(SceneObject& holder);
    void PerformLoad(PendingLoad load);

    Backend& backend_;
    Log log_;
    StderrLogSink stderrSink_;
    Resources resources_;
    std::optional<SettingsStore> settings_;
    Input input_;
    SystemLocalClock systemClock_;
    const LocalClock* localClock_;
    Random random_;
    ActionQueue actionQueue_;
    RoutineScheduler routines_;
    Scene scene_;
    FrameTime time_;
    double startTime_ = 0.0;
    bool inFrame_ = false;
    int awakeDeferral_ = 0;
    std::vector<Component*> components_; // creation order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<SceneObject>> sweeping_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<PointerEvent> injectedEvents_;
    std::optional<PendingLoad> pendingLoad_;
    std::vector<Ref<PointerDispatcher>> pointerDispatchers_;
    std::vector<Ref<LayoutRoot>> layoutRoots_;
};

} // namespace engine
