// The keyboard's focus in a game: one of the category buttons, the dice, the boosters, the hint or Roll,
// drawn as a frame around it. Tab walks them in that order, the arrow keys go to the nearest one on screen
// in their direction; what the focus acts on is a tap at the point TapPoint gives.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace SixDiceGame {

// One element the focus can rest on: a button's object, or a die by its number (1-6).
struct FocusTarget {
    engine::Ref<engine::SceneObject> button;
    int die = 0;
    bool enabled = true; // a button that takes taps now (a filled category does not)

    friend bool operator==(const FocusTarget& a, const FocusTarget& b) {
        return a.die == b.die && a.button.Get() == b.button.Get();
    }
};

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

class KeyboardFocus {
public:
    static constexpr const char* FRAME_NAME = "KeyboardFocus";

    // The elements shown now, in Tab order: categories (sheet order), dice, boosters, the hint, Roll; moves
    // skip the ones not enabled.
    static std::vector<FocusTarget> Targets(engine::Engine& engine);
    // Where a target is on the screen, in pixels; none when it is not shown.
    static std::optional<engine::Rect> ScreenRectOf(engine::Engine& engine, const FocusTarget& target);

    // Moves the focus (shown from the first move on) and frames its new element.
    void Move(engine::Engine& engine, FocusMove move);
    // The focused element's centre on screen, when the focus is shown on something still there.
    std::optional<engine::Vec2> TapPoint(engine::Engine& engine) const;
    const std::optional<FocusTarget>& Current() const { return current_; }
    // Takes the focus and its frame away (a dialog, the title or a new game).
    void Hide();
    // Keeps the frame on its element as the layout or the window changes; writes only what moved.
    void Follow(engine::Engine& engine);

private:
    static std::optional<FocusTarget> Step(engine::Engine& engine, const std::vector<FocusTarget>& targets,
                                           const std::optional<FocusTarget>& from, FocusMove move);
    engine::SceneObject& Frame(engine::SceneObject& canvas);

    std::optional<FocusTarget> current_;
    engine::Ref<engine::SceneObject> frame_;
};

} // namespace SixDiceGame
