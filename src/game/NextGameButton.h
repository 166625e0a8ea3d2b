// The game-over panel's button that starts the next game in one tap: what leaving the panel for the
// title and pressing its start button would do, without the title in between.
#pragma once

#include "engine/core/Component.h"

namespace SixDiceGame {

class NextGameButton final : public engine::Component {
public:
    void Start() override;
};

} // namespace SixDiceGame
