// UI ray casts and button presses from touches and the mouse.
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

// Each ray cast first brings the layout up to date, then tests the point against the graphics the
// canvases list. A pointer going down stores the button it hits in pressed_ under its id, -1 for
// the mouse. Coming up, it takes that entry out and clicks only if the same button is hit again; a
// cancelled touch just loses its entry.
constexpr int MOUSE_POINTER = -1;

} // namespace

EventSystem* EventSystem::Current(const Engine& engine) {
    return dynamic_cast<EventSystem*>(engine.CurrentPointerDispatcher());
}

void EventSystem::Awake() {
    GetEngine().RegisterPointerDispatcher(*this);
}

std::span<LayoutRoot* const> EventSystem::LaidOutCanvases() {
    GetEngine().LayOutUnlessDrawing(); // rectangles of elements shown or moved since the last frame
    return GetEngine().ShownLayoutRoots();
}

const std::vector<Graphic*>& EventSystem::RaycastAll(Vec2 screenPoint) {
    hits_.clear();
    for (LayoutRoot* root : LaidOutCanvases()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(root)) {
            for (const CanvasGraphic& shown : canvas->Graphics()) {
                if (shown.graphic->raycastTarget && shown.rect->ScreenRect().Contains(screenPoint)) {
                    hits_.push_back(shown.graphic);
                }
            }
        }
    }
    // The walk above goes back to front, so the reversal puts the topmost hit first.
    std::reverse(hits_.begin(), hits_.end());
    return hits_;
}

const CanvasGraphic* EventSystem::RaycastTopmost(Vec2 screenPoint) {
    const std::span<LayoutRoot* const> roots = LaidOutCanvases();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        const auto* canvas = dynamic_cast<const Canvas*>(*root);
        const std::span<const CanvasGraphic> graphics =
            canvas ? canvas->Graphics() : std::span<const CanvasGraphic>{};
        for (auto shown = graphics.rbegin(); shown != graphics.rend(); ++shown) {
            if (shown->graphic->raycastTarget && shown->rect->ScreenRect().Contains(screenPoint)) {
                // Points into the canvas's own list, so it must not be kept past a layout that
                // lists the graphics again.
                return &*shown;
            }
        }
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) {
    const CanvasGraphic* topmost = RaycastTopmost(screenPoint);
    // A topmost graphic without a button still blocks the press: nothing beneath it is tried.
    return topmost ? topmost->button : nullptr;
}

void EventSystem::DispatchPointers(const Input& input) {
    // The mouse counts only while there are no touches. Down is handled before up, so a click that
    // starts and ends within one call still finds its entry.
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
    // Keeps at most one entry per pointer, even when a second down arrives without an up between.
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
    // Copied first, because erasing invalidates the iterator.
    const Ref<Button> pressed = found->second;
    pressed_.erase(found);
    // Without the first test, a null reference would equal the null ButtonAt returns where there
    // is no button.
    if (pressed && ButtonAt(screenPoint) == pressed.Get()) {
        pressed->Press();
    }
}

} // namespace engine
