// A pressable UI element: click handlers, an interactable flag and the graphic it highlights.
// It is pressed through the event system's ray cast, by a tap or a click that starts and ends on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ClickEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    // Calls the listeners present when it starts, in the order they were added; a listener may
    // replace the listeners without disturbing this call.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

class Button final : public Cloneable<Button> {
public:
    bool interactable = true;
    // Defaults to the graphic on the button's own object when left empty.
    Ref<Graphic> targetGraphic;
    ClickEvent onClick;

    void Awake() override;
    // A press that counts: runs the handlers when the button is interactable and shown.
    void Press();
    // Handlers added at run time belong to the original; a clone starts without any.
    std::unique_ptr<Component> CloneComponent() const override;
    void RemapReferences(const CloneMap& map) override { targetGraphic = map.Remap(targetGraphic); }
};

} // namespace engine
