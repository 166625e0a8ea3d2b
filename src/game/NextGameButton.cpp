// Wires the next-game button to the game manager of the scene.
#include "game/NextGameButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"

namespace SixDiceGame {

void NextGameButton::Start() {
    auto* button = Owner().GetComponent<engine::Button>();
    const engine::Ref<SixDiceGameManager> manager = GetEngine().GetScene().FindFirst<SixDiceGameManager>();
    if (!button || !manager) {
        return;
    }
    button->onClick.AddListener([manager] {
        if (manager) {
            manager->StartNextGame();
        }
    });
}

} // namespace SixDiceGame
