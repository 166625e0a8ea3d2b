// The UI's event system: casts screen points against the UI and presses buttons. A button is clicked
// when a touch or the primary mouse button goes down and comes up over it (its topmost element).
// Without an event system in the scene the UI receives no presses.
#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

#include <span>
#include <utility>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Engine;
class Graphic;
class Input;
struct CanvasGraphic;

class EventSystem final : public Cloneable<EventSystem, PointerDispatcher> {
public:
    // The scene's live event system, or nullptr.
    static EventSystem* Current(const Engine& engine);

    void Awake() override;
    void DispatchPointers(const Input& input) override;
    // The shown graphics with raycastTarget under a screen point (pixels), topmost first. The list is
    // the event system's own and holds until its next ray cast.
    const std::vector<Graphic*>& RaycastAll(Vec2 screenPoint);
    // The topmost of those with its button (the one on its element or the nearest above), or nullptr.
    const CanvasGraphic* RaycastTopmost(Vec2 screenPoint);

private:
    // The shown canvases, laid out, for a ray cast.
    std::span<LayoutRoot* const> LaidOutCanvases();
    // The button that would take a press at the point: on the topmost element or one of its parents.
    Button* ButtonAt(Vec2 screenPoint);
    void Press(int pointer, Vec2 screenPoint);
    void Release(int pointer, Vec2 screenPoint);

    std::vector<std::pair<int, Ref<Button>>> pressed_;
    std::vector<Graphic*> hits_;
};

} // namespace engine
