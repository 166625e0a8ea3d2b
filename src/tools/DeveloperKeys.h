// The developer commands in the game window: F5 "Auto Play" lets the auto-player finish the current game
// (starting one from the title panel when it shows), F6 "Generate Scoreboard" adds the generated
// 22-button panel under the canvas.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace SixDiceGame {

class DeveloperKeys final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "DeveloperKeys";

    // Puts the keys on an object of their own in the loaded scene.
    static DeveloperKeys& Install(engine::Engine& engine);

    float stepDelay = 0.5f; // the auto-player's pause between steps

    void Update() override;
    // From the next frame on, once every component of the scene has started.
    void AutoPlay();
    void GenerateScoreboard();

private:
    engine::Routine StartAutoPlayNextFrame();
};

} // namespace SixDiceGame
