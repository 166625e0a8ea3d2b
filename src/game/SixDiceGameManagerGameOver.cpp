// What the game-over panel adds to the end of a game: the mark of a new best, and the next game in one
// tap.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"

namespace SixDiceGame {
namespace {

// The badge lands on the panel: it starts this much larger and settles, slightly past its size and back.
constexpr float POP_START_SCALE = 1.6f;
constexpr float POP_SECONDS = 0.45f;
constexpr float POP_OVERSHOOT = 1.70158f;

float EaseOutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (POP_OVERSHOOT + 1.0f) * u * u * u + POP_OVERSHOOT * u * u;
}

} // namespace

void SixDiceGameManager::StartNextGame() {
    OnGameOverYes();
    OnMainPanelYes();
}

void SixDiceGameManager::ShowNewRecordCue(bool shown) {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    engine::SceneObject* badge = canvas ? canvas->FindChild(NEW_RECORD_BADGE) : nullptr;
    if (!badge) {
        return;
    }
    badge->SetActive(shown);
    if (shown) {
        StartRoutine(PopIn(badge));
    }
}

engine::Routine SixDiceGameManager::PopIn(engine::Ref<engine::SceneObject> badge) {
    float elapsed = 0.0f;
    while (badge && elapsed < POP_SECONDS) {
        const float scale = POP_START_SCALE + (1.0f - POP_START_SCALE) * EaseOutBack(elapsed / POP_SECONDS);
        badge->SetLocalScale({scale, scale, 1.0f});
        co_await engine::NextFrame{};
        elapsed += GetEngine().Time().deltaTime;
    }
    if (badge) {
        badge->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

} // namespace SixDiceGame
