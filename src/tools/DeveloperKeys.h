// The developer commands in the game window (`--developer` only): F5 "Auto Play" lets the auto-player
// play a game, F6 "Generate Scoreboard" adds the generated 22-button panel under the canvas and takes it
// away again.
#pragma once

#include "engine/core/Component.h"
#include "solver/Advisor.h"

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace SixDiceGame {

class DeveloperKeys final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "DeveloperKeys";

    // Puts the keys on an object of their own in the loaded scene.
    static DeveloperKeys& Install(engine::Engine& engine);

    static constexpr float DEFAULT_STEP_DELAY = 0.5f;
    float stepDelay = DEFAULT_STEP_DELAY;   // the auto-player's pause between steps
    std::shared_ptr<const Advisor> advisor; // whose moves the auto-player plays; none: greedy
    // When set, F5 hands the auto-play over to it (the player's window: a game elsewhere, on a scratch
    // data folder, so that its total is never saved as the player's); otherwise F5 plays here.
    std::function<void()> autoPlayElsewhere;

    void Update() override;
    // From the next frame on, once every component of the scene has started.
    void AutoPlay();
    // Adds the generated panel, or removes the one added before.
    void ToggleGeneratedScoreboard();

private:
    engine::Routine StartAutoPlayNextFrame();
};

} // namespace SixDiceGame
