// Locks and unlocks dice by tap or click between rolls. A die's lock state is its look: the material
// named "Normal" (unlocked) or "Selection" (locked).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/services/Resources.h"
#include "engine/world/AudioPlayer.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "game/GameJournal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace SixDiceGame {

class SimpleDiceController;
class SixDiceGameManager;

class DiceClickController final : public engine::Component {
public:
    static constexpr const char* NormalMatName = "Normal";
    static constexpr const char* SelectionMatName = "Selection";

    // Scene setting; when left empty the object named "DiceList" is taken at start.
    engine::Ref<engine::SceneObject> diceListRoot;

    void Start() override;
    void Update() override;

    void ResetAllDiceToNormal();
    // Each die's lock, in die order; and giving the dice a kept set of locks (a game taken up again).
    DiceLocks Locks() const;
    void ShowLocks(const DiceLocks& locks);
    std::int32_t GetLockedDiceCount() const;
    // Whether any die is locked, and whether one was locked since the last entry: offered to panels and
    // tools; the game's own turn needs neither.
    bool HasAnyLockedDice() const;
    bool HasLockedSinceLastScore() const { return hasLockedSinceLastScore; }
    void ResetRoundLockState() { hasLockedSinceLastScore = false; }

private:
    static constexpr const char* NormalMatPath = "Materials/Normal";
    static constexpr const char* SelectionMatPath = "Materials/Selection";
    static constexpr const char* LockAudioPath = "Audio/Lock";

    void InitDefaultDiceMaterial();
    void HandlePointer(engine::Vec2 screenPos, int pointerId);
    bool IsPointerOverUI(engine::Vec2 screenPos, int pointerId) const;
    bool IsChildOfDiceList(const engine::SceneObject* targetTrans) const;
    void ToggleDiceMaterial(engine::SceneObject& clickedTrans);
    static bool ReplaceAllMaterials(engine::MeshRenderer* renderer,
                                    const std::shared_ptr<engine::Material>& target);
    engine::MeshRenderer* ResolveDiceRenderer(engine::SceneObject& clickedTrans) const;
    engine::SceneObject* GetDiceRoot(engine::SceneObject* t) const;
    static engine::MeshRenderer* FindRendererByName(engine::SceneObject* root, std::string_view name);
    static engine::SceneObject* FindDeep(engine::SceneObject* root, std::string_view name);
    engine::MeshRenderer* NumberedDieRenderer(std::size_t number) const;
    void PlayLockSound();
    void ShowTip(const std::string& message);

    std::shared_ptr<engine::Material> normalMat;
    std::shared_ptr<engine::Material> selectionMat;
    engine::Ref<engine::AudioPlayer> audioSource;
    std::shared_ptr<engine::AudioClip> lockClip;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<SimpleDiceController> simpleDiceController;
    engine::Ref<SixDiceGameManager> gameManager;
    bool hasLockedSinceLastScore = false;
};

} // namespace SixDiceGame
