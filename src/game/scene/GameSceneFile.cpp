// The game components a scene file may name, and their settings.
#include "game/scene/GameSceneFile.h"

#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "game/DiceClickController.h"
#include "game/KeyboardShortcuts.h"
#include "game/SimpleDiceController.h"
#include "game/SixDiceGameManager.h"
#include "game/scene/SceneFileReader.h"

#include <nlohmann/json.hpp>

namespace SixDiceGame {
namespace {

using nlohmann::json;

engine::SceneObject& FindByPath(engine::Scene& scene, const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::SceneObject* top = scene.Find(path.substr(0, slash));
    engine::SceneObject* found =
        top && slash != std::string::npos ? top->FindChild(path.substr(slash + 1)) : top;
    if (!found) {
        throw SceneFileError("the scene file names the object '" + path + "', which it does not hold");
    }
    return *found;
}

void AddDiceRoller(const json& settings, engine::SceneObject& object, SceneLinks& links) {
    auto& roller = object.AddComponent<SimpleDiceController>();
    roller.rotationDuration = settings.value("rotationDuration", roller.rotationDuration);
    roller.minRotationCycles = settings.value("minRotationCycles", roller.minRotationCycles);
    roller.maxRotationCycles = settings.value("maxRotationCycles", roller.maxRotationCycles);
    roller.randomizeRotationAxis = settings.value("randomizeRotationAxis", roller.randomizeRotationAxis);
    const auto dice = settings.value("dice", std::vector<std::string>{});
    engine::Scene& scene = object.GetEngine().GetScene();
    links.push_back([&roller, &scene, dice] {
        for (const std::string& path : dice) {
            roller.dicelist.emplace_back(&FindByPath(scene, path));
        }
    });
}

bool AddGameComponent(const std::string& type, const json& settings, engine::SceneObject& object,
                      SceneLinks& links) {
    if (type == "SixDiceGameManager") {
        object.AddComponent<SixDiceGameManager>();
    } else if (type == "SimpleDiceController") {
        AddDiceRoller(settings, object, links);
    } else if (type == "DiceClickController") {
        object.AddComponent<DiceClickController>();
    } else if (type == "KeyboardShortcuts") {
        object.AddComponent<KeyboardShortcuts>();
    } else if (type == "PangleAdManager") {
        object.AddComponent<Ads::PangleAdManager>();
    } else {
        return false;
    }
    return true;
}

} // namespace

void BuildGameScene(engine::Scene& scene, const std::filesystem::path& file) {
    SceneFileReader(AddGameComponent).Build(scene, SceneFileReader::ReadFile(file));
}

} // namespace SixDiceGame
