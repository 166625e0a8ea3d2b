// The headless game session behind the end-to-end tests.
#include "GameFixture.h"

#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"

namespace SixDiceGame::testing {

GameSession::GameSession(const std::filesystem::path& dataFolder, GameOptions options) {
    engine::headless::HeadlessRunnerOptions runnerOptions;
    runnerOptions.dataFolder = dataFolder;
    runnerOptions.assetsFolder = SIXDICE_ASSETS_DIR;
    runnerOptions.randomSeed = options.seed;
    runnerOptions.localTime = options.localTime;
    runner_ = std::make_unique<engine::headless::HeadlessRunner>(runnerOptions);
    const std::filesystem::path sceneFile = std::filesystem::path(SIXDICE_ASSETS_DIR) / GAME_SCENE_FILE;
    runner_->GetEngine().LoadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, sceneFile); });
    runner_->Step();
}

engine::SceneObject& GameSession::Object(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::SceneObject* top = nullptr;
    for (engine::SceneObject* object : runner_->GetScene().TopLevelObjects()) {
        if (object->Name() == path.substr(0, slash)) {
            top = object;
        }
    }
    engine::SceneObject* found =
        top && slash != std::string::npos ? top->FindChild(path.substr(slash + 1)) : top;
    if (!found) {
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
    ASSERT_NE(rect, nullptr) << path << " is not a UI element";
    runner_->Tap(runner_->ScreenCenterOf(*rect));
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
    ASSERT_TRUE(runner_->RunUntil([&] { return !Roller().IsRotating(); }, 10.0)) << "the dice never stopped";
}

Hand GameSession::CurrentHand() {
    return Roller().dicelistNumber;
}

bool GameSession::IsDieLocked(int number) {
    auto* renderer =
        Object("DiceList/" + std::to_string(number) + "/DiceMesh").GetComponent<engine::MeshRenderer>();
    return renderer->GetMaterial() && renderer->GetMaterial()->name == "Selection";
}

} // namespace SixDiceGame::testing
