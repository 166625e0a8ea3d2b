// The keys a desktop player expects. In a game: Space or Enter rolls (or acts on the keyboard focus once
// the arrows or Tab have shown it), 1-6 lock or unlock that die, H taps the hint button, Esc leaves
// through the exit button. On an open dialog (the tip panel, the game-over panel, the title) Space or
// Enter is its confirm button and Esc its cancel button, or its confirm when it has none (the title has
// neither for Esc). Each key taps the screen where the finger would go, so a key does exactly what that
// tap does, no more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/services/Input.h"
#include "game/KeyboardFocus.h"

#include <optional>
#include <string_view>

namespace SixDiceGame {

class KeyboardShortcuts final : public engine::Component {
public:
    static constexpr const char* ROLL_BUTTON = "GameManager/Six";
    static constexpr const char* EXIT_BUTTON = "ExitGame";
    // The finger id of the taps keys make, apart from any real finger's.
    static constexpr int KEY_FINGER = 0x4B4559;

    // Ctrl+Q: the window's loop closes on it, as on the window's close button.
    static bool QuitAsked(const engine::Input& input);

    void Update() override;
    const KeyboardFocus& Focus() const { return focus_; }

private:
    // A panel over the game that takes the keys: its confirm and cancel buttons (paths under the canvas).
    struct Dialog {
        const char* panel;
        const char* confirm;
        const char* cancel; // nullptr: Esc does nothing here
        bool isTitle;       // the title panel: a game starts afresh behind it
    };

    std::optional<Dialog> TopDialog() const;
    std::optional<engine::Vec2> DialogKeyTarget(const Dialog& dialog, const engine::Input& input) const;
    std::optional<engine::Vec2> GameKeyTarget(const engine::Input& input);
    std::optional<engine::Vec2> ButtonPoint(std::string_view pathUnderCanvas) const;
    // The high-score table's row the keys focus, when `dialog` is that table and a row is focused.
    std::optional<engine::Vec2> FocusedTableRowPoint(const Dialog& dialog) const;
    std::optional<engine::Vec2> DiePoint(int number) const;
    void TapAt(engine::Vec2 screenPoint);

    KeyboardFocus focus_;
    std::optional<engine::Vec2> lifting_; // the tap whose finger goes up in this frame
};

} // namespace SixDiceGame
