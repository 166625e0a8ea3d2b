// Reading the dice's locks from their renderers' materials.
#include "game/LockedDice.h"

#include "engine/world/MeshRenderer.h"
#include "game/DiceClickController.h"

#include <string>

namespace SixDiceGame {

// Dice are children "1", "2" and so on of the list, while the flags count from 0, so flag 0 comes
// from "1/DiceMesh". A missing list, mesh, renderer or material leaves its die unlocked.
DiceKeep LockedDice(const engine::Scene& scene) {
    DiceKeep locked{};
    engine::SceneObject* dice = scene.Find("DiceList");
    for (std::size_t die = 0; dice && die < locked.size(); ++die) {
        engine::SceneObject* object = dice->FindChild(std::to_string(die + 1) + "/DiceMesh");
        const auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
        const auto material = renderer ? renderer->GetMaterial() : nullptr;
        // A prefix match: a material whose name carries something after the selection name still
        // counts.
        locked[die] = material && material->name.starts_with(DiceClickController::SelectionMatName);
    }
    return locked;
}

} // namespace SixDiceGame
