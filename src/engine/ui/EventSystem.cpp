// UI ray casts and button presses from touches and the mouse.
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int MOUSE_POINTER = -1;

} // namespace

EventSystem* EventSystem::Current(const Engine& engine) {
    return dynamic_cast<EventSystem*>(engine.CurrentPointerDispatcher());
}

void EventSystem::Awake() {
    GetEngine().RegisterPointerDispatcher(*this);
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    GetEngine().RunLayout(); // rectangles of elements shown or moved since the last frame
    std::vector<Graphic*> hits;
    for (const Canvas* canvas : GetEngine().GetScene().FindAll<Canvas>()) {
        canvas->VisitGraphics([&](Graphic& graphic, const RectTransform& rect) {
            if (graphic.raycastTarget && rect.ScreenRect().Contains(screenPoint)) {
                hits.push_back(&graphic);
            }
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    if (hits.empty()) {
        return nullptr;
    }
    for (const SceneObject* object = &hits.front()->Owner(); object; object = object->Parent()) {
        if (auto* button = object->GetComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

void EventSystem::DispatchPointers(const Input& input) {
    if (input.TouchCount() == 0) {
        if (input.GetMouseButtonDown()) {
            Press(MOUSE_POINTER, input.MousePosition());
        }
        if (input.GetMouseButtonUp()) {
            Release(MOUSE_POINTER, input.MousePosition());
        }
        return;
    }
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            Press(touch.fingerId, touch.position);
        } else if (touch.phase == TouchPhase::Ended) {
            Release(touch.fingerId, touch.position);
        } else if (touch.phase == TouchPhase::Canceled) {
            std::erase_if(pressed_, [&](const auto& press) { return press.first == touch.fingerId; });
        }
    }
}

void EventSystem::Press(int pointer, Vec2 screenPoint) {
    std::erase_if(pressed_, [&](const auto& press) { return press.first == pointer; });
    if (Button* button = ButtonAt(screenPoint)) {
        pressed_.emplace_back(pointer, button);
    }
}

void EventSystem::Release(int pointer, Vec2 screenPoint) {
    const auto found = std::find_if(pressed_.begin(), pressed_.end(),
                                    [&](const auto& press) { return press.first == pointer; });
    if (found == pressed_.end()) {
        return;
    }
    const Ref<Button> pressed = found->second;
    pressed_.erase(found);
    if (pressed && ButtonAt(screenPoint) == pressed.Get()) {
        pressed->Press();
    }
}

} // namespace engine
