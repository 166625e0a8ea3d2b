// The keys a desktop player expects: Space or Enter rolls, 1-6 lock or unlock that die, Esc goes back
// to the title panel. Each key taps the screen where the finger would go (the Roll button, the die
// seen through the camera, the exit button), so a key does exactly what that tap does, no more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/services/Input.h"

#include <optional>
#include <string_view>

namespace SixDiceGame {

class KeyboardShortcuts final : public engine::Component {
public:
    static constexpr const char* ROLL_BUTTON = "GameManager/Six";
    static constexpr const char* EXIT_BUTTON = "ExitGame";
    // The finger id of the taps keys make, apart from any real finger's.
    static constexpr int KEY_FINGER = 0x4B4559;

    void Update() override;

private:
    std::optional<engine::Vec2> ButtonPoint(std::string_view pathUnderCanvas) const;
    std::optional<engine::Vec2> DiePoint(int number) const;
    void TapAt(engine::Vec2 screenPoint);

    std::optional<engine::Vec2> lifting_; // the tap whose finger goes up in this frame
};

} // namespace SixDiceGame
