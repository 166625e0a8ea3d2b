// The engine: owns the scene, the services and the routines, and runs one frame at a time.
//
// One frame, always in this order:
//   1. time      the backend's clock is read once; Time() holds it for the whole frame
//   2. input     pointer events become touches and mouse state; the UI event system presses buttons
//   3. steps     Start of components new since the last frame (creation order), then every Update
//   4. routines  timed routines that are due, in the order they were started
//   5. queue     actions handed over from other threads, in the order they were queued
//   6. destroy   objects destroyed during the frame go (OnDestroy, routines stopped); a scene load
//                asked for during the frame happens here, as does one asked for between frames from
//                inside a walk over the tree or a build (see LoadScene)
//   7. layout    every shown canvas lays out its UI for the current screen size (what changed since
//                its last layout)
//   8. draw      the backend draws the scene
// A scene build that throws in phase 6 ends the frame there: the exception reaches RunFrame's caller
// and the next frame runs normally.
//
// The scene belongs to the thread that made the engine; other threads reach it through the action
// queue. Debug builds assert both that and that the tree keeps its shape during a walk over it.
#pragma once

#include "engine/core/ActionQueue.h"
#include "engine/core/Backend.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The services sit above the core, so this header only names them: the engine makes and drops them in
// Engine.cpp, and whoever calls into one includes that service's header.
class AudioDevice;
class Clipboard;
class Input;
class LocalClock;
class Log;
class Random;
class Resources;
class SettingsStore;
class StderrLogSink;
class SystemLocalClock;
struct PointerEvent;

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
    // When, in engine seconds, a frame next has work without new input: the last frame's time when
    // something runs every frame or is pending (starts, destructions, a scene load, injected events,
    // queued actions), the first routine's wake-up when routines only wait on time, infinity when
    // nothing is waiting. A loop that waits for input may sleep until then.
    double NextWorkTime() const;
    // The loop slept since the last frame: the next frame's deltaTime counts at most `seconds` of that
    // wait, so that an animation started by the input that woke it begins at its start.
    void LimitNextDeltaTime(float seconds) { deltaTimeLimit_ = seconds; }

    Scene& GetScene() { return scene_; }
    const Scene& GetScene() const { return scene_; }
    // Removes the loaded scene's objects (not those kept across loads), then builds the new one in a
    // BuildScope: the new components' Awake runs after `build` returns, and a `build` that throws
    // leaves no object behind and throws on to the caller. Asked for during a frame, or between frames
    // from inside a walk over the tree or a build, it waits for the end of the destruction phase of that
    // frame (or of the next one): removing the scene at once would pull objects from under the walker.
    void LoadScene(std::string name, std::function<void(Scene&)> build);
    // Destruction takes effect in the destruction phase of the current frame (or of the next one, when
    // asked for between frames).
    void Destroy(SceneObject& object);

    Log& GetLog() { return *log_; }
    SettingsStore& GetSettings();
    Resources& GetResources() { return *resources_; }
    const Input& GetInput() const { return *input_; }
    // Hands an event to the next input phase as if the backend had reported it (keyboard shortcuts
    // tap through the same path as a finger).
    void InjectPointerEvent(const PointerEvent& event);
    AudioDevice& GetAudio() { return backend_.Audio(); }
    const LocalClock& GetLocalClock() const { return *localClock_; }
    Random& GetRandom() { return *random_; }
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
    // Lays out every shown canvas now (the layout phase, also used before a UI ray cast).
    void RunLayout();
    // Lays out unless this is the draw phase, which shows the layout this frame just made.
    void LayOutUnlessDrawing() {
        if (!drawing_) {
            RunLayout();
        }
    }
    // The roots the last layout laid out, in hierarchy order (the order they are drawn in).
    std::span<LayoutRoot* const> ShownLayoutRoots() const { return shownRoots_; }

    // Brackets the making of a batch of objects that may refer to each other (a scene build, a clone);
    // nestable. Components made meanwhile wait with their Awake until the outermost scope commits.
    // A scope left without Commit (the build threw) removes the objects and components made in it,
    // which never wake, and lets the exception go on.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope();
        // The batch is complete; once the outermost scope commits, the waiting components wake in
        // creation order.
        void Commit();

    private:
        Engine& engine_;
        std::size_t firstObject_;
        std::size_t firstComponent_;
        bool committed_ = false;
    };

    // Called by Scene::CreateObject and SceneObject::AttachComponent.
    void ObjectCreated(SceneObject& object);
    void ComponentAdded(Component& component);

    // Scene changes (creating, moving, destroying, attaching) come from the thread that made the engine.
    void AssertMainThread() const {
        assert(std::this_thread::get_id() == mainThread_ &&
               "the scene was changed from a thread other than the engine's: hand the change to the main "
               "thread with MainThreadQueue::Instance(engine).Enqueue (the engine's action queue)");
    }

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
    void EndComponentsUnder(const SceneObject& object);
    void DestroyAllUnder(SceneObject& holder);
    void ForgetDestroyedComponents();
    void PerformLoad(PendingLoad load);
    void Wake(Component& component);
    void WakePending();
    void DiscardBuild(std::size_t firstObject, std::size_t firstComponent);

    Backend& backend_;
    // Held by pointer so that this header needs only their names. Never null, but for settings_ until its
    // first use.
    std::unique_ptr<Log> log_;
    std::unique_ptr<StderrLogSink> stderrSink_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SystemLocalClock> systemClock_;
    const LocalClock* localClock_;
    std::unique_ptr<Random> random_;
    ActionQueue actionQueue_;
    RoutineScheduler routines_;
    Scene scene_;
    FrameTime time_;
    double startTime_ = 0.0;
    std::optional<float> deltaTimeLimit_;
    std::thread::id mainThread_;
    bool inFrame_ = false;
    bool drawing_ = false;
    int buildDepth_ = 0;
    std::vector<Component*> components_; // creation order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_; // made in the open build scopes, creation order
    std::vector<Ref<SceneObject>> built_;  // likewise
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<SceneObject>> sweeping_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<PointerEvent> injectedEvents_;
    std::optional<PendingLoad> pendingLoad_;
    std::vector<Ref<PointerDispatcher>> pointerDispatchers_;
    std::vector<Ref<LayoutRoot>> layoutRoots_;
    std::vector<LayoutRoot*> shownRoots_;
    std::vector<LayoutRoot*> unorderedRoots_;
};

} // namespace engine
