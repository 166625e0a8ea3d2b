// Builds the demo scene used by the engine's demo test and benchmark.
#include "DemoScene.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"

namespace demo {

using namespace engine;

// Fills a scene with objects for tests and benchmarks. BuildDemoScene adds the lifecycle probes,
// then the UI, then the world; AddBusyLoad can afterwards raise the object count and start
// routines that keep the engine busy. The probes write each lifecycle step to the engine's log,
// and the routines share one tick counter. Objects are made through the scene, and the helpers
// pass references to them on for children and components.
void LifecycleProbe::Awake() {
    GetEngine().GetLog().Info("Awake " + name_);
}
void LifecycleProbe::Start() {
    GetEngine().GetLog().Info("Start " + name_);
}
void LifecycleProbe::OnDestroy() {
    GetEngine().GetLog().Info("OnDestroy " + name_);
}

void BusyRoutines::Start() {
    StartRoutine(Timer(0.25f));
    StartRoutine(Timer(0.5f));
    StartRoutine(Timer(1.0f));
    StartRoutine(EveryFrame());
    StartRoutine(EveryFrame());
    StartRoutine(WaitForever());
}

Routine BusyRoutines::Timer(float seconds) {
    for (;;) {
        co_await WaitSeconds{seconds};
        ++ticks;
    }
}

// Counts before it waits, so unlike Timer it ticks as soon as it first runs. The two copies add
// two ticks a frame.
Routine BusyRoutines::EveryFrame() {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

Routine BusyRoutines::WaitForever() {
    // ticks starts at 0 and the routines only raise it, so the condition stays false and the
    // routine stays waiting.
    co_await WaitUntil{[this] { return ticks < 0; }};
}

namespace {

SceneObject& AddUi(Scene& scene, const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

SceneObject& AddButton(Scene& scene, const std::string& name, SceneObject& parent, Vec2 position) {
    SceneObject& object = AddUi(scene, name, parent, position, {300, 120});
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    SceneObject& label = AddUi(scene, "Text", object, {}, {});
    auto& labelRect = *label.GetComponent<RectTransform>();
    // Anchors on opposite corners of the parent, with the zero size passed above, stretch the
    // label over the whole button.
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    label.AddComponent<Text>().SetText(name);
    return object;
}

void BuildUi(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<EventSystem>();
    AddButton(scene, "Roll", canvas, {0, -700});
    SceneObject& board = AddUi(scene, "Board", canvas, {0, 400}, {720, 300});
    auto& grid = board.AddComponent<GridLayout>();
    // Two columns of 360 fill the board's width of 720, and five buttons take three rows of 100,
    // its height of 300.
    grid.cellSize = {360, 100};
    grid.columnCount = 2;
    for (const char* name : {"Ones", "Twos", "Threes", "Fours", "Fives"}) {
        AddButton(scene, name, board, {});
    }
    // Drawn after the roll button, so it lies on top of its right half.
    SceneObject& overlay = AddUi(scene, "Overlay", canvas, {150, -700}, {150, 120});
    overlay.AddComponent<Image>().color = {0, 0, 0, 0.5f};
}

void BuildWorld(Scene& scene) {
    SceneObject& camera = scene.CreateObject("Main Camera");
    // The boxes below get z = 5 * 0 = 0 and 5 * 1 = 5, so they are 10 and 15 away from the camera.
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    SceneObject& dice = scene.CreateObject("DiceList");
    for (int i = 1; i <= 2; ++i) {
        SceneObject& die = scene.CreateObject(std::to_string(i), &dice);
        die.SetLocalPosition({0, 0, static_cast<float>(5 * (i - 1))}); // "2" sits right behind "1"
        die.AddComponent<BoxCollider>();
        SceneObject& mesh = scene.CreateObject("DiceMesh", &die);
        mesh.AddComponent<MeshRenderer>().SetMaterial(
            std::make_shared<Material>(Material{"Normal", WHITE, ""}));
    }
}

} // namespace

void BuildDemoScene(Scene& scene) {
    SceneObject& game = scene.CreateObject("GameManager");
    // The probes are created in the order Manager, Roller, Locker, two of them on one object.
    // Tests that read the log's order depend on this, so keep it.
    game.AddComponent<LifecycleProbe>("Manager");
    game.AddComponent<LifecycleProbe>("Roller");
    scene.CreateObject("DiceClick").AddComponent<LifecycleProbe>("Locker");
    BuildUi(scene);
    BuildWorld(scene);
}

int CountObjects(const Scene& scene) {
    int count = 0;
    scene.VisitUntil(
        [&](const SceneObject&) {
            ++count;
            // False means go on, so the visit reaches every object instead of stopping at the
            // first.
            return false;
        },
        true);
    return count;
}

void AddBusyLoad(Scene& scene, int total) {
    SceneObject& holder = scene.CreateObject("Load");
    holder.AddComponent<BusyRoutines>();
    // Counted after the holder was created, so the holder is part of the total: with 40 objects
    // before and a total of 100, 41 exist here and 59 fillers follow. A scene already at the total
    // gets no fillers, but still the holder and its routines.
    for (int missing = total - CountObjects(scene); missing > 0; --missing) {
        scene.CreateObject("Filler", &holder).AddComponent<MeshRenderer>();
    }
}

} // namespace demo
