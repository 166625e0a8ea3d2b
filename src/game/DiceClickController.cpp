// Pointer poll, the ray cast from the camera into the dice, and switching a die's look.
#include "game/DiceClickController.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Physics.h"
#include "game/SimpleDiceController.h"
#include "game/SixDiceGameManager.h"
#include "game/detail/EffectPlayer.h"
#include "rules/DiceAnalysis.h"

#include <string>

namespace SixDiceGame {
namespace {

// Turns a press into a lock change on a die, where the material is the record of the lock: a die
// counts as locked when the name of its first material begins with the selection name. Update
// hands new presses to HandlePointer, which drops those on the UI, beside the dice or at the wrong
// moment before ToggleDiceMaterial swaps the materials. The lock queries read the same names back,
// while ShowLocks and ResetAllDiceToNormal write materials without a sound or a call to the
// manager. Start fills the references they share.
constexpr float LOCK_VOLUME = 0.8f;
constexpr std::int32_t MAX_LOCKED_DICE = 5;

// A prefix is enough, so a name with something appended still counts; an empty slot matches
// nothing.
bool NameStartsWith(const std::shared_ptr<engine::Material>& material, std::string_view prefix) {
    return material && material->name.starts_with(prefix);
}

} // namespace

void DiceClickController::Start() {
    engine::Engine& engine = GetEngine();
    mainCamera = engine::Camera::Main(engine.GetScene());
    simpleDiceController = engine.GetScene().FindFirst<SimpleDiceController>();
    gameManager = engine.GetScene().FindFirst<SixDiceGameManager>();
    normalMat = engine.GetResources().LoadMaterial(NormalMatPath);
    selectionMat = engine.GetResources().LoadMaterial(SelectionMatPath);
    lockClip = engine.GetResources().LoadAudioClip(LockAudioPath);
    // A player already on this object is used with its own settings; LOCK_VOLUME goes only to one
    // attached here.
    audioSource = Owner().GetComponent<engine::AudioPlayer>();
    if (!audioSource) {
        audioSource = &AttachEffectPlayer(Owner(), LOCK_VOLUME);
    }
    if (!lockClip) {
        // The text names the folder of the engine it was first written for; the rest says ours.
        engine.GetLog().Error("Lock audio clip not found! Place Lock.wav/mp3 in Assets/Resources/Audio/"
                              " (in this game: " +
                              engine.GetResources().AudioClipFiles(LockAudioPath) + ")");
    }
    InitDefaultDiceMaterial();
    if (!diceListRoot) {
        diceListRoot = engine.GetScene().Find("DiceList");
    }
}

void DiceClickController::InitDefaultDiceMaterial() {
    if (!diceListRoot || !normalMat) {
        return;
    }
    // Goes by position, whatever the children are called, unlike the lookups by number further
    // down.
    for (std::size_t i = 0; i < diceListRoot->ChildCount(); ++i) {
        engine::SceneObject& die = diceListRoot->Child(i);
        engine::MeshRenderer* renderer = die.GetComponent<engine::MeshRenderer>();
        if (!renderer) {
            if (engine::SceneObject* mesh = die.FindChild("DiceMesh")) {
                renderer = mesh->GetComponent<engine::MeshRenderer>();
            }
        }
        if (renderer) {
            renderer->SetMaterial(normalMat);
        }
    }
}

void DiceClickController::Update() {
    const engine::Input& input = GetEngine().GetInput();
    // While a finger is down the mouse is not read, so a touch also reported as a click cannot
    // toggle a die twice and undo itself.
    if (input.TouchCount() > 0) {
        for (std::size_t i = 0; i < input.TouchCount(); ++i) {
            const engine::Touch& touch = input.GetTouch(i);
            // Only the first frame of a touch counts; a finger held down would otherwise flip the
            // die on each update.
            if (touch.phase == engine::TouchPhase::Began) {
                HandlePointer(touch.position, touch.fingerId);
            }
        }
    } else if (input.GetMouseButtonDown()) {
        HandlePointer(input.MousePosition(), -1);
    }
}

void DiceClickController::HandlePointer(engine::Vec2 screenPos, int pointerId) {
    // Comes before the ray cast, so that a press on a button does not also lock the die behind it.
    if (IsPointerOverUI(screenPos, pointerId)) {
        return;
    }
    // Tries again when no camera was there at Start.
    if (!mainCamera) {
        mainCamera = engine::Camera::Main(GetEngine().GetScene());
        if (!mainCamera) {
            return;
        }
    }
    // Only the nearest collider is considered: a die behind another collider is not reached.
    const auto hit = engine::Raycast(GetEngine().GetScene(), mainCamera->ScreenPointToRay(screenPos));
    if (!hit) {
        return;
    }
    engine::SceneObject& targetTrans = hit->collider->Owner();
    if (!IsChildOfDiceList(&targetTrans)) {
        return;
    }
    // Without a dice controller both checks fall away and the die can be toggled. Before the first
    // roll the player gets a tip; during a roll the press is dropped silently.
    if (simpleDiceController) {
        if (!simpleDiceController->HasRolled()) {
            ShowTip("请先点击投掷按钮（ROLL）开始游戏");
            return;
        }
        if (simpleDiceController->IsRotating()) {
            return;
        }
    }
    ToggleDiceMaterial(targetTrans);
}

bool DiceClickController::IsPointerOverUI(engine::Vec2 screenPos, int /*pointerId*/) const {
    engine::EventSystem* events = engine::EventSystem::Current(GetEngine());
    if (!events) {
        return false;
    }
    for (engine::Graphic* graphic : events->RaycastAll(screenPos)) {
        // The graphic of this name lets presses through to the dice; one hit on any other graphic
        // blocks them.
        if (graphic->Owner().Name() != "GameBG") {
            return true;
        }
    }
    return false;
}

bool DiceClickController::IsChildOfDiceList(const engine::SceneObject* targetTrans) const {
    return diceListRoot && targetTrans && targetTrans->IsChildOf(*diceListRoot);
}

engine::SceneObject* DiceClickController::GetDiceRoot(engine::SceneObject* t) const {
    // Climbs until the parent is the list: from DiceList/3/DiceMesh it returns "3". An object
    // outside the list ends at its topmost ancestor.
    while (t && t->Parent() && t->Parent() != diceListRoot.Get()) {
        t = t->Parent();
    }
    return t;
}

void DiceClickController::ToggleDiceMaterial(engine::SceneObject& clickedTrans) {
    engine::Resources& resources = GetEngine().GetResources();
    // Gives a material that did not load in Start another chance before the press is given up.
    if (!normalMat) {
        normalMat = resources.LoadMaterial(NormalMatPath);
    }
    if (!selectionMat) {
        selectionMat = resources.LoadMaterial(SelectionMatPath);
    }
    if (!normalMat || !selectionMat) {
        ShowTip("骰子材质资源缺失，请检查 Resources/Materials/Normal 与 Selection（本游戏中是 " +
                resources.MaterialFile(NormalMatPath) + " 与 " + resources.MaterialFile(SelectionMatPath) +
                "）");
        return;
    }
    engine::SceneObject* root = GetDiceRoot(&clickedTrans);
    const std::vector<engine::MeshRenderer*> renderers =
        root->GetComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.empty()) {
        return;
    }
    // Both flags start true and empty slots are skipped, so exactly one stays true only when the
    // whole die has one look. A die with one normal and one selection slot clears both, and one
    // with no materials clears neither; either way the last branch decides.
    bool allNormal = true;
    bool allSelection = true;
    for (engine::MeshRenderer* renderer : renderers) {
        for (const auto& material : renderer->GetMaterials()) {
            if (material) {
                allNormal = allNormal && NameStartsWith(material, NormalMatName);
                allSelection = allSelection && NameStartsWith(material, SelectionMatName);
            }
        }
    }
    bool changed = false;
    if (allNormal && !allSelection) {
        for (engine::MeshRenderer* renderer : renderers) {
            // The call stands before `|| changed` because the other order would skip it after the
            // first success and leave the die's remaining renderers as they were.
            changed = ReplaceAllMaterials(renderer, selectionMat) || changed;
        }
        hasLockedSinceLastScore = true;
        // Counted after the swap, so this die is included: a sixth lock stays in place and raises
        // the tip, while the fifth passes quietly.
        if (GetLockedDiceCount() > MAX_LOCKED_DICE) {
            ShowTip("最多可锁定5个骰子。请解锁一个骰子后继续");
        }
    } else if (allSelection && !allNormal) {
        for (engine::MeshRenderer* renderer : renderers) {
            changed = ReplaceAllMaterials(renderer, normalMat) || changed;
        }
    } else {
        // With no common look to flip, one renderer is chosen to stand for the die, and only that
        // one changes.
        engine::MeshRenderer* renderer = ResolveDiceRenderer(clickedTrans);
        if (!renderer) {
            return;
        }
        const auto& slots = renderer->GetMaterials();
        // Worked out before the replacement, since `slots` refers to the renderer's own list. A
        // list without slots counts as unlocked and so gets locked; an empty slot counts as not
        // normal and sends the renderer back to normal.
        const bool looksUnlocked = std::all_of(slots.begin(), slots.end(), [](const auto& material) {
            return NameStartsWith(material, NormalMatName);
        });
        changed = ReplaceAllMaterials(renderer, looksUnlocked ? selectionMat : normalMat);
        if (changed && looksUnlocked) {
            hasLockedSinceLastScore = true;
        }
    }
    // A press that altered no slot makes no sound and does not reach the manager.
    if (changed) {
        PlayLockSound();
        if (gameManager) {
            gameManager->OnLocksChanged();
        }
    }
}

bool DiceClickController::ReplaceAllMaterials(engine::MeshRenderer* renderer,
                                              const std::shared_ptr<engine::Material>& target) {
    if (!renderer || !target) {
        return false;
    }
    // A copy, because the renderer gives its list out read-only; the changed list goes back whole
    // below.
    std::vector<std::shared_ptr<engine::Material>> slots = renderer->GetMaterials();
    if (slots.empty()) {
        // A renderer without slots gets the material as its first one.
        renderer->SetMaterial(target);
        return true;
    }
    bool replaced = false;
    for (auto& slot : slots) {
        // Compares full names, not pointers: another material object of the same name is left
        // alone and does not count as a change.
        if (!slot || slot->name != target->name) {
            slot = target;
            replaced = true;
        }
    }
    renderer->SetMaterials(slots);
    return replaced;
}

engine::MeshRenderer* DiceClickController::ResolveDiceRenderer(engine::SceneObject& clickedTrans) const {
    engine::SceneObject* root = GetDiceRoot(&clickedTrans);
    // A "DiceMesh" at any depth comes first, then the first renderer under the die, and last the
    // clicked object's own.
    if (engine::MeshRenderer* mesh = FindRendererByName(root, "DiceMesh")) {
        return mesh;
    }
    if (auto* first = root->GetComponentInChildren<engine::MeshRenderer>(true)) {
        return first;
    }
    return clickedTrans.GetComponent<engine::MeshRenderer>();
}

engine::MeshRenderer* DiceClickController::FindRendererByName(engine::SceneObject* root,
                                                              std::string_view name) {
    engine::SceneObject* node = FindDeep(root, name);
    return node ? node->GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::SceneObject* DiceClickController::FindDeep(engine::SceneObject* root, std::string_view name) {
    if (!root) {
        return nullptr;
    }
    // Depth first: everything beneath one child is searched before the next child. `root` itself
    // is never compared.
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        engine::SceneObject& child = root->Child(i);
        if (child.Name() == name) {
            return &child;
        }
        if (engine::SceneObject* found = FindDeep(&child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Needs diceListRoot to be set, which each caller checks first. Numbers start at 1 and are the
// dice's names; once a "DiceMesh" is found, the die's own renderer is not tried.
engine::MeshRenderer* DiceClickController::NumberedDieRenderer(std::size_t number) const {
    engine::SceneObject* die = diceListRoot->FindChild(std::to_string(number));
    if (!die) {
        return nullptr;
    }
    engine::SceneObject* mesh = die->FindChild("DiceMesh");
    return (mesh ? mesh : die)->GetComponent<engine::MeshRenderer>();
}

void DiceClickController::ResetAllDiceToNormal() {
    if (!diceListRoot || !normalMat) {
        return;
    }
    for (std::size_t number = 1; number <= DICE_PER_HAND; ++number) {
        if (engine::MeshRenderer* renderer = NumberedDieRenderer(number)) {
            // Sets the first slot only, the one the lock queries read. hasLockedSinceLastScore is
            // left as it is.
            renderer->SetMaterial(normalMat);
        }
    }
}

DiceLocks DiceClickController::Locks() const {
    DiceLocks locks{};
    if (!diceListRoot) {
        return locks;
    }
    for (std::size_t number = 1; number <= locks.size(); ++number) {
        const engine::MeshRenderer* renderer = NumberedDieRenderer(number);
        // Die "3" fills locks[2]; a missing die or renderer reads as unlocked.
        locks[number - 1] = renderer && NameStartsWith(renderer->GetMaterial(), SelectionMatName);
    }
    return locks;
}

// Does nothing unless both materials are loaded, so a set of locks is never shown by halves. It
// does not call OnLocksChanged, so the manager gets no notice of locks shown this way.
void DiceClickController::ShowLocks(const DiceLocks& locks) {
    if (!diceListRoot || !normalMat || !selectionMat) {
        return;
    }
    for (std::size_t number = 1; number <= locks.size(); ++number) {
        if (engine::MeshRenderer* renderer = NumberedDieRenderer(number)) {
            renderer->SetMaterial(locks[number - 1] ? selectionMat : normalMat);
        }
    }
}

std::int32_t DiceClickController::GetLockedDiceCount() const {
    if (!diceListRoot) {
        return 0;
    }
    std::int32_t locked = 0;
    for (std::size_t number = 1; number <= DICE_PER_HAND; ++number) {
        const engine::MeshRenderer* renderer = NumberedDieRenderer(number);
        // The whole `&&` test is the condition of `?:`, so each die adds 1 or 0.
        locked += renderer && NameStartsWith(renderer->GetMaterial(), SelectionMatName) ? 1 : 0;
    }
    return locked;
}

bool DiceClickController::HasAnyLockedDice() const {
    return GetLockedDiceCount() > 0;
}

void DiceClickController::PlayLockSound() {
    if (lockClip && audioSource) {
        // A one-shot is layered over what is playing, so quick toggles do not cut each other off.
        audioSource->PlayOneShot(lockClip);
    }
}

void DiceClickController::ShowTip(const std::string& message) {
    // Tips go through the manager; without one the message is dropped.
    if (gameManager) {
        gameManager->ShowTipMessage(message, SixDiceGameManager::TipType::Warning);
    }
}

} // namespace SixDiceGame
