// Roll requests, the roll budget, and handing the finished hand to the game manager.
#include "game/SimpleDiceController.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/DiceClickController.h"
#include "game/SixDiceGameManager.h"
#include "game/detail/EffectPlayer.h"

#include <algorithm>
#include <memory>

namespace SixDiceGame {
namespace {

// A press on the button spends one roll, draws numbers and starts a turn for each unlocked die.
// The last turn to finish calls OnRollFinished, which reads the hand back from the dice's
// orientation and passes it to the manager. Locked dice thus count with the face they already
// show. While isRotating is set, new requests are refused. StopRoll and ShowHand settle the dice
// without passing a hand on.
constexpr float ROLL_VOLUME = 0.8f;
constexpr const char* BUDGET_USED_UP = "已达到最大投掷次数，无法继续投掷！请选择一个牌型计分开始新一局";

} // namespace

void SimpleDiceController::Start() {
    manager = Owner().GetComponent<SixDiceGameManager>();
    if (manager) {
        game = manager->Model();
    }
    // Also looks up the button that is wired further down, so it has to run before that.
    InitializeDiceRotations();
    cachedDiceInfos.clear();
    for (const engine::Ref<engine::SceneObject>& die : dicelist) {
        // Empty slots are left out, so an index into cachedDiceInfos counts only the dice that
        // exist.
        if (!die) {
            continue;
        }
        DiceInfo info{die, die, nullptr, die->FindChild("DiceMesh")};
        if (info.MeshTransform) {
            info.Renderer = info.MeshTransform->GetComponent<engine::MeshRenderer>();
        }
        // A die without a mesh child, or whose child has no renderer, falls back on the renderer
        // of the die itself.
        if (!info.Renderer) {
            info.Renderer = die->GetComponent<engine::MeshRenderer>();
        }
        cachedDiceInfos.push_back(info);
    }
    if (six) {
        six->onClick.AddListener([this] { SetDiceResultWithDifferentValues(); });
    }
    rollClip = GetEngine().GetResources().LoadAudioClip(RollAudioPath);
    audioSource = Owner().GetComponent<engine::AudioPlayer>();
    if (!audioSource) {
        audioSource = &AttachEffectPlayer(Owner(), ROLL_VOLUME);
    }
    if (!rollClip) {
        // The text names the folder of the engine it was first written for; the rest says ours.
        GetEngine().GetLog().Error("Roll audio clip not found! Place Roll.wav/mp3 in Assets/Resources/Audio/"
                                   " (in this game: " +
                                   GetEngine().GetResources().AudioClipFiles(RollAudioPath) + ")");
    }
}

void SimpleDiceController::InitializeDiceRotations() {
    if (engine::SceneObject* child = Owner().FindChild("Six")) {
        six = child->GetComponent<engine::Button>();
    }
    // Each pair is a face and the Euler angles that turn a die to it. Lookups compare the face, so
    // the order is free. ReadHand gets the number back from the orientation, so changed angles can
    // change the value read.
    diceRotations = {
        {3, {0.0f, 90.0f, 0.0f}},    {2, {0.0f, 180.0f, 90.0f}}, {6, {90.0f, 0.0f, -90.0f}},
        {1, {-90.0f, 0.0f, -90.0f}}, {5, {0.0f, 0.0f, -90.0f}},  {4, {-180.0f, 90.0f, 0.0f}},
    };
}

void SimpleDiceController::SetDiceResultWithDifferentValues() {
    engine::Log& log = GetEngine().GetLog();
    // The refusals come before Spend, so a request ignored during a turn, or with no dice in the
    // list, costs no roll.
    if (isRotating) {
        log.Warning("骰子正在转动中，忽略新的转动请求！");
        return;
    }
    RollBudget& rolls = game->Rolls();
    if (!rolls.CanRoll()) {
        log.Info(BUDGET_USED_UP);
        if (manager) {
            manager->ShowTipMessage(BUDGET_USED_UP, SixDiceGameManager::TipType::Warning);
        }
        return;
    }
    if (dicelist.empty()) {
        log.Error("骰子列表为空！");
        return;
    }
    rolls.Spend();
    RandomNum();
    StartRollingAnimation();
}

void SimpleDiceController::RandomNum() {
    engine::Random& random = GetEngine().GetRandom();
    // Locked dice get a number too, which keeps the indices aligned; it is not used, and ReadHand
    // later replaces the list.
    dicelistNumber.assign(DICE_PER_HAND, 0);
    for (int& value : dicelistNumber) {
        value = random.Range(1, 7);
    }
}

// The lock state is read from the material's name. A die with no renderer or no material counts as
// locked and is not turned.
bool SimpleDiceController::IsUnlocked(const DiceInfo& die) {
    if (!die.Renderer) {
        return false;
    }
    const std::shared_ptr<engine::Material> material = die.Renderer->GetMaterial();
    return material && material->name.starts_with(DiceClickController::NormalMatName);
}

void SimpleDiceController::StartRollingAnimation() {
    if (dicelistNumber.empty()) {
        GetEngine().GetLog().Error("骰子结果列表为空！");
        return;
    }
    const std::size_t n = std::min(cachedDiceInfos.size(), dicelistNumber.size());
    // Shared by every die of this roll; the count is final before the first turn starts.
    auto activeDiceCount = std::make_shared<int>(0);
    for (std::size_t i = 0; i < n; ++i) {
        *activeDiceCount += IsUnlocked(cachedDiceInfos[i]) ? 1 : 0;
    }
    // With nothing to turn, no completion would ever come to clear isRotating, so it must not be
    // set.
    if (*activeDiceCount == 0) {
        return;
    }
    isRotating = true;
    if (rollClip && audioSource) {
        audioSource->clip = rollClip;
        audioSource->Play();
    }
    const std::function<void()> onComplete = [this, activeDiceCount] {
        // Every turn holds the same counter: with three dice it goes 2, 1, 0, and only the last
        // one finishes the roll.
        if (--*activeDiceCount > 0) {
            return;
        }
        OnRollFinished();
    };
    turningDice.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // The same test as in the count above; if the two disagreed, the counter would not match
        // the turns started.
        if (!IsUnlocked(cachedDiceInfos[i])) {
            continue;
        }
        const auto entry = std::find_if(diceRotations.begin(), diceRotations.end(),
                                        [&](const auto& face) { return face.first == dicelistNumber[i]; });
        const engine::Vec3 target = entry == diceRotations.end() ? engine::Vec3{} : entry->second;
        const engine::RoutineHandle turn =
            StartRoutine(RotateDiceSmoothly(cachedDiceInfos[i], target, onComplete));
        // The final orientation is kept with the turn, so that StopRoll can put the die there at
        // once.
        turningDice.push_back({turn, cachedDiceInfos[i].DieNode, engine::Quaternion::FromEuler(target)});
    }
}

// Cuts a roll short: the dice jump to the faces they were turning to, and only then is the hand
// read. Does nothing when no roll is running.
void SimpleDiceController::StopRoll() {
    if (!isRotating) {
        return;
    }
    for (const TurningDie& die : turningDice) {
        StopRoutine(die.turn); // its completion goes with it: no hand is handed over
        if (die.node) {
            die.node->SetWorldRotation(die.rest);
        }
    }
    turningDice.clear();
    isRotating = false;
    StopRollSound();
    dicelistNumber = ReadHand();
}

void SimpleDiceController::ShowHand(const Hand& faces) {
    // A turn still running would go on rotating its die away from the face set below.
    StopRoll();
    const std::size_t n = std::min(cachedDiceInfos.size(), faces.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto entry = std::find_if(diceRotations.begin(), diceRotations.end(),
                                        [&](const auto& face) { return face.first == faces[i]; });
        // A number without an entry in the table leaves that die as it is. Locked dice are set
        // like the others.
        if (entry != diceRotations.end() && cachedDiceInfos[i].DieNode) {
            cachedDiceInfos[i].DieNode->SetWorldRotation(engine::Quaternion::FromEuler(entry->second));
        }
    }
    dicelistNumber = faces;
}

void SimpleDiceController::StopRollSound() {
    if (audioSource && audioSource->IsPlaying()) {
        audioSource->Stop();
    }
}

void SimpleDiceController::OnRollFinished() {
    // Cleared before the hand is passed on, so whatever TestHand sets off finds the dice at rest.
    isRotating = false;
    StopRollSound();
    dicelistNumber = ReadHand();
    if (manager) {
        manager->TestHand(dicelistNumber);
    }
}

std::vector<int> SimpleDiceController::ReadHand() {
    std::vector<int> hand;
    for (const DiceInfo& die : cachedDiceInfos) {
        // The mesh child is read where there is one, since its world rotation includes that of the
        // die above it.
        const engine::Ref<engine::SceneObject>& node = die.MeshTransform ? die.MeshTransform : die.DieNode;
        int value = node ? GetFaceValueFromRotation(node->WorldRotation()) : -1;
        if (value == -1) {
            GetEngine().GetLog().Warning("Could not determine number for dice " +
                                         (die.DieObject ? die.DieObject->Name() : std::string()));
            // An unreadable die still contributes a value, so the hand keeps one number per die
            // and its indices stay aligned.
            value = 1;
        }
        hand.push_back(value);
    }
    return hand;
}

} // namespace SixDiceGame
