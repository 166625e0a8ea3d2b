// F5 and F6 in the game window: playing here or handing the game over, and the generated panel.
#include "tools/DeveloperKeys.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tools/GameAutoTester.h"
#include "tools/ScoreboardGenerator.h"

namespace SixDiceGame {

// Hangs a component on a new scene object that polls two keys every update. F5 calls
// autoPlayElsewhere or starts a routine that gets past the title panel and sets a GameAutoTester
// going; F6 switches the generated panel on or off. Both helper components are added to the same
// object on first use and reused afterwards.
DeveloperKeys& DeveloperKeys::Install(engine::Engine& engine) {
    return engine.GetScene().CreateObject(OBJECT_NAME).AddComponent<DeveloperKeys>();
}

void DeveloperKeys::Update() {
    const engine::Input& input = GetEngine().GetInput();
    if (input.GetKeyDown(engine::Key::F5)) {
        if (autoPlayElsewhere) {
            autoPlayElsewhere();
        } else {
            AutoPlay();
        }
    }
    if (input.GetKeyDown(engine::Key::F6)) {
        ToggleGeneratedScoreboard();
    }
}

void DeveloperKeys::AutoPlay() {
    StartRoutine(StartAutoPlayNextFrame());
}

engine::Routine DeveloperKeys::StartAutoPlayNextFrame() {
    co_await engine::NextFrame{}; // the dice roller binds its dice in its first frame
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    // Each lookup hands a null on, so a missing object only skips the press and auto-play still
    // starts.
    engine::SceneObject* title = canvas ? canvas->FindChild("MainPanel") : nullptr;
    engine::SceneObject* start = title ? title->FindChild("Yes") : nullptr;
    // With the title panel hidden, as in a running game, nothing is pressed.
    if (start && title->ActiveInHierarchy() && start->GetComponent<engine::Button>()) {
        start->GetComponent<engine::Button>()->Press(); // as the player's start button would
    }
    auto* tester = Owner().GetComponent<GameAutoTester>();
    if (!tester) {
        tester = &Owner().AddComponent<GameAutoTester>();
    }
    // Set on every start, so a reused tester picks up changed settings.
    tester->stepDelay = stepDelay;
    tester->advisor = advisor;
    tester->StartAutoPlay();
}

void DeveloperKeys::ToggleGeneratedScoreboard() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    engine::SceneObject* generated = canvas ? canvas->FindChild(ScoreboardGenerator::PANEL_NAME) : nullptr;
    // A panel already marked for destruction counts as gone, so pressing F6 again builds a new
    // one.
    if (generated && !generated->IsDestroyRequested()) {
        generated->Destroy();
        return;
    }
    auto* generator = Owner().GetComponent<ScoreboardGenerator>();
    if (!generator) {
        generator = &Owner().AddComponent<ScoreboardGenerator>();
    }
    // Looked up afresh for each panel, and null when the scene has no canvas.
    generator->parentCanvas = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    generator->GenerateScoreboard();
}

} // namespace SixDiceGame
