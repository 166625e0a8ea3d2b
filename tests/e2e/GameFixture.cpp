// The headless game session behind the end-to-end tests.
#include "GameFixture.h"

#include "app/RewardedVideoWiring.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "game/SixDiceGameManager.h"

#include <array>

namespace SixDiceGame::testing {
namespace {

// The die's own axis that carries each face: 1 on +Z, 2 on +X, 3 on +Y, 4 on -Y, 5 on -X, 6 on -Z.
constexpr std::array<engine::Vec3, 7> FACE_AXES = {
    {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}};
// A face whose axis is this close to straight up is the one shown (about 2.6 degrees off at most).
constexpr float FACE_UP = 0.999f;

} // namespace

// Boots a headless engine on a data folder, loads the game scene and turns object paths into taps,
// key presses and readings of what is on screen. The lookups by path go through Object, which
// throws when nothing matches, so callers use its reference unchecked. Everything runs through
// runner_, so the constructor creates it first, then builds the scene, hands over the ad manager
// and the optional journal, and only then steps a frame. Roller is the source for the reported
// hand, while FacesOnTable reads the dice meshes themselves, so tests can compare the two.
GameSession::GameSession(const std::filesystem::path& dataFolder, GameOptions options) {
    engine::headless::HeadlessRunnerOptions runnerOptions;
    runnerOptions.dataFolder = dataFolder;
    runnerOptions.assetsFolder = options.assetsFolder;
    runnerOptions.randomSeed = options.seed;
    runnerOptions.localTime = options.localTime;
    runner_ = std::make_unique<engine::headless::HeadlessRunner>(runnerOptions);
    const std::filesystem::path sceneFile = options.assetsFolder / GAME_SCENE_FILE;
    runner_->GetEngine().LoadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, sceneFile); });
    SixDiceApp::HandTheAdManagerToTheGame(runner_->GetEngine());
    if (options.journal) {
        for (auto* manager : runner_->GetScene().FindAll<SixDiceGameManager>(true)) {
            manager->UseJournal(*options.journal, options.seed);
        }
    }
    runner_->Step();
}

engine::SceneObject& GameSession::Object(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::SceneObject* top = nullptr;
    // The path splits at its first slash: "Canvas/ShowTip/Image" looks for "Canvas" here and
    // "ShowTip/Image" below it. The loop runs to the end, so the last of several top-level objects
    // with one name wins.
    for (engine::SceneObject* object : runner_->GetScene().TopLevelObjects()) {
        if (object->Name() == path.substr(0, slash)) {
            top = object;
        }
    }
    engine::SceneObject* found =
        top && slash != std::string::npos ? top->FindChild(path.substr(slash + 1)) : top;
    if (!found) {
        // ADD_FAILURE records the message but does not leave the function, and ASSERT macros need
        // a void function, so the throw is what stops the caller.
        ADD_FAILURE() << "the scene has no object " << path;
        throw std::runtime_error("missing scene object " + path);
    }
    return *found;
}

std::string GameSession::TextOf(const std::string& path) {
    auto* text = Object(path).GetComponent<engine::Text>();
    return text ? text->GetText() : std::string("<no label>");
}

bool GameSession::IsShown(const std::string& path) {
    return Object(path).ActiveInHierarchy();
}

void GameSession::TapUi(const std::string& path) {
    auto* rect = Object(path).GetComponent<engine::RectTransform>();
    // A failed ASSERT returns from this method only; the calling test goes on without the tap.
    ASSERT_NE(rect, nullptr) << path << " is not a UI element";
    runner_->Tap(runner_->ScreenCenterOf(*rect));
}

void GameSession::PressKey(engine::Key key) {
    runner_->Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
    // A frame between the two events keeps the press and the release from falling into the same
    // one.
    runner_->Step();
    runner_->Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
    runner_->StepFrames(2);
}

engine::Vec2 GameSession::DieScreenPoint(int number) {
    engine::SceneObject& mesh = Object("DiceList/" + std::to_string(number) + "/DiceMesh");
    engine::Camera* camera = engine::Camera::Main(runner_->GetScene());
    const engine::Vec3 point = camera->WorldToScreenPoint(mesh.WorldPosition(), Engine().ScreenSize());
    return {point.x, point.y};
}

void GameSession::TapDie(int number) {
    runner_->Tap(DieScreenPoint(number));
}

SimpleDiceController& GameSession::Roller() {
    return *Object("Canvas/GameManager").GetComponent<SimpleDiceController>();
}

void GameSession::WaitForDiceToStop() {
    // The limit is in simulated seconds, so dice that keep turning fail the test instead of
    // hanging it.
    ASSERT_TRUE(runner_->RunUntil([&] { return !Roller().IsRotating(); }, 10.0)) << "the dice never stopped";
}

Hand GameSession::CurrentHand() {
    return Roller().dicelistNumber;
}

Hand GameSession::FacesOnTable() {
    Hand faces;
    for (int die = 1; die <= 6; ++die) {
        const engine::Quaternion rotation =
            Object("DiceList/" + std::to_string(die) + "/DiceMesh").WorldRotation();
        int shown = 0;
        for (int face = 1; face <= 6; ++face) {
            // Turns the face's own axis into world space and tests its height. With no rotation,
            // face 3 gives y = 1 and is shown; tilted 45 degrees, two faces give about 0.707 and
            // the die reads 0. The axes are at right angles or opposite, so no two faces can pass
            // together.
            shown = rotation.Rotate(FACE_AXES[static_cast<std::size_t>(face)]).y > FACE_UP ? face : shown;
        }
        faces.push_back(shown);
    }
    return faces;
}

bool GameSession::RollButtonDimmed() {
    const auto* face = Object("Canvas/GameManager/Six").GetComponent<engine::Image>();
    return face && face->color != engine::WHITE; // the scene draws it untinted
}

bool GameSession::IsDieLocked(int number) {
    auto* renderer =
        Object("DiceList/" + std::to_string(number) + "/DiceMesh").GetComponent<engine::MeshRenderer>();
    // The lock is read from the material's name; a die without a material counts as unlocked.
    return renderer->GetMaterial() && renderer->GetMaterial()->name == "Selection";
}

} // namespace SixDiceGame::testing
