// Keys to taps: where each key's tap lands, and a tap spread over two frames like a real finger's.
#include "game/KeyboardShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

#include <array>
#include <string>

namespace SixDiceGame {
namespace {

constexpr std::array<engine::Key, 6> DIE_KEYS = {engine::Key::Digit1, engine::Key::Digit2,
                                                 engine::Key::Digit3, engine::Key::Digit4,
                                                 engine::Key::Digit5, engine::Key::Digit6};

} // namespace

void KeyboardShortcuts::Update() {
    engine::Engine& engine = GetEngine();
    if (lifting_) {
        engine.InjectPointerEvent({engine::PointerEventKind::TouchUp, *lifting_, KEY_FINGER});
        lifting_.reset();
    }
    const engine::Input& input = engine.GetInput();
    std::optional<engine::Vec2> target;
    if (input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Enter)) {
        target = ButtonPoint(ROLL_BUTTON);
    } else if (input.GetKeyDown(engine::Key::Escape)) {
        target = ButtonPoint(EXIT_BUTTON);
    }
    for (std::size_t i = 0; i < DIE_KEYS.size() && !target; ++i) {
        if (input.GetKeyDown(DIE_KEYS[i])) {
            target = DiePoint(static_cast<int>(i) + 1);
        }
    }
    if (target) {
        TapAt(*target);
    }
}

std::optional<engine::Vec2> KeyboardShortcuts::ButtonPoint(std::string_view pathUnderCanvas) const {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    engine::SceneObject* button = canvas ? canvas->FindChild(pathUnderCanvas) : nullptr;
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->ActiveInHierarchy()) {
        return std::nullopt;
    }
    GetEngine().RunLayout();
    return rect->ScreenRect().Center();
}

std::optional<engine::Vec2> KeyboardShortcuts::DiePoint(int number) const {
    engine::SceneObject* dice = GetEngine().GetScene().Find("DiceList");
    engine::SceneObject* die = dice ? dice->FindChild(std::to_string(number)) : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetEngine().GetScene());
    if (!die || !camera) {
        return std::nullopt;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(die->WorldPosition(), GetEngine().ScreenSize());
    return engine::Vec2{screen.x, screen.y};
}

void KeyboardShortcuts::TapAt(engine::Vec2 screenPoint) {
    GetEngine().InjectPointerEvent({engine::PointerEventKind::TouchDown, screenPoint, KEY_FINGER});
    lifting_ = screenPoint;
}

} // namespace SixDiceGame
