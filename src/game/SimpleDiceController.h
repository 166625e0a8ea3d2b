// The dice roller: the six dice of the table, the roll budget of a turn (kept in the game model it shares
// with the manager), the face table, the turn animation of each die and the reading of faces back from
// the dice's orientations.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/world/AudioPlayer.h"
#include "engine/world/MeshRenderer.h"
#include "rules/DiceAnalysis.h"
#include "rules/GameModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SixDiceGame {

class SixDiceGameManager;

class SimpleDiceController final : public engine::Component {
public:
    // One die's references, resolved once at scene start.
    class DiceInfo {
    public:
        engine::Ref<engine::SceneObject> DieObject;
        engine::Ref<engine::SceneObject> DieNode;
        engine::Ref<engine::MeshRenderer> Renderer;
        engine::Ref<engine::SceneObject> MeshTransform;
    };

    static constexpr const char* RollAudioPath = "Audio/Roll";

    // Scene settings.
    std::vector<engine::Ref<engine::SceneObject>> dicelist;
    std::vector<int> dicelistNumber;
    float rotationDuration = 2.0f;
    std::int32_t minRotationCycles = 20;
    std::int32_t maxRotationCycles = 30;
    bool randomizeRotationAxis = true;

    void Start() override;

    void SetDiceResultWithDifferentValues();
    // Ends a roll in flight at once: the turning dice rest on the faces they were turning to, the sound
    // stops, and no hand is handed over. Nothing happens while the dice are still.
    void StopRoll();
    // Puts the dice at rest on `faces` (in die order) without a roll: the hand of a game taken up again.
    void ShowHand(const Hand& faces);
    // The turn's roll budget. The manager's rules change it through the model they share; AddRollChance
    // and ResetRollState serve other callers.
    void AddRollChance() { game->Rolls().GiveBack(); }
    std::int32_t GetRemainingRolls() const { return game->Rolls().Remaining(); }
    void ResetRollState() { game->Rolls().Reset(); }
    bool HasRolled() const { return game->Rolls().hasRolled; }
    bool IsRotating() const { return isRotating; }

private:
    using FaceTable = std::vector<std::pair<int, engine::Vec3>>; // kept in entry order: it is walked

    // One die's turn in the roll in flight, and where it comes to rest.
    struct TurningDie {
        engine::RoutineHandle turn;
        engine::Ref<engine::SceneObject> node;
        engine::Quaternion rest;
    };

    void InitializeDiceRotations();
    void RandomNum();
    void StartRollingAnimation();
    void OnRollFinished();
    void StopRollSound();
    // The face each die shows, read back from its orientation, in die order.
    std::vector<int> ReadHand();
    static bool IsUnlocked(const DiceInfo& die);

    // The turn of one die and the face reading (SimpleDiceControllerRotation.cpp).
    engine::Routine RotateDiceSmoothly(DiceInfo dieInfo, engine::Vec3 targetRotation,
                                       std::function<void()> onComplete);
    static float EaseInOutBack(float t);
    int GetFaceValueFromRotation(const engine::Quaternion& rotation) const;

    engine::Ref<engine::Button> six;
    FaceTable diceRotations;
    // The game whose roll budget this roller spends: the manager's beside it, or one of its own when
    // there is none.
    std::shared_ptr<GameModel> game = std::make_shared<GameModel>();
    bool isRotating = false;
    engine::Ref<engine::AudioPlayer> audioSource;
    std::shared_ptr<engine::AudioClip> rollClip;
    engine::Ref<SixDiceGameManager> manager;
    std::vector<DiceInfo> cachedDiceInfos;
    std::vector<TurningDie> turningDice; // the dice of the last roll that turned
};

} // namespace SixDiceGame
