// Button presses and click handler lists.
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine {

void ClickEvent::Invoke() const {
    // A listener that calls AddListener or RemoveAllListeners would invalidate the iterators of a
    // loop over listeners_ itself.
    const std::vector<std::function<void()>> snapshot = listeners_;
    for (const auto& listener : snapshot) {
        listener();
    }
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = Owner().GetComponent<Graphic>();
    }
}

void Button::Press() {
    if (interactable && Owner().ActiveInHierarchy()) {
        onClick.Invoke();
    }
}

std::unique_ptr<Component> Button::CloneComponent() const {
    auto copy = std::make_unique<Button>(*this);
    // The member-wise copy brought the listeners along; left in place, pressing the clone would
    // run the original's handlers.
    copy->onClick.RemoveAllListeners();
    return copy;
}

} // namespace engine
