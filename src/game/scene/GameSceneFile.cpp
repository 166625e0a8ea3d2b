// The game components a scene file may name, and their settings.
#include "game/scene/GameSceneFile.h"

#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "game/DiceClickController.h"
#include "game/KeyboardShortcuts.h"
#include "game/SimpleDiceController.h"
#include "game/SixDiceGameManager.h"
#include "game/scene/SceneFields.h"
#include "game/scene/SceneFileReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace SixDiceGame {
namespace {

// The dice roller's settings: a turn lasts up to a minute and spins at most a thousand extra turns, so
// that the cycles stay far from overflowing the roller's arithmetic.
constexpr NumberRange ROTATION_SECONDS{0, 60};
constexpr std::int32_t MAX_ROTATION_CYCLES = 1000;

engine::SceneObject* FindByPath(engine::Scene& scene, const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::SceneObject* top = scene.Find(path.substr(0, slash));
    return top && slash != std::string::npos ? top->FindChild(path.substr(slash + 1)) : top;
}

void AddDiceRoller(const SceneFields& settings, engine::SceneObject& object, SceneLinks& links) {
    auto& roller = object.AddComponent<SimpleDiceController>();
    roller.rotationDuration = settings.Number("rotationDuration", roller.rotationDuration, ROTATION_SECONDS);
    roller.minRotationCycles =
        settings.WholeNumber("minRotationCycles", roller.minRotationCycles, 0, MAX_ROTATION_CYCLES);
    roller.maxRotationCycles =
        settings.WholeNumber("maxRotationCycles", roller.maxRotationCycles, 0, MAX_ROTATION_CYCLES);
    if (roller.maxRotationCycles < roller.minRotationCycles) {
        settings.Fail("maxRotationCycles",
                      "needs at least minRotationCycles (" + std::to_string(roller.minRotationCycles) + ")");
    }
    roller.randomizeRotationAxis = settings.Bool("randomizeRotationAxis", roller.randomizeRotationAxis);
    engine::Scene& scene = object.GetEngine().GetScene();
    // Fail only names the object and the field: the copy of `settings` needs nothing of the description.
    links.push_back([&roller, &scene, settings, dice = settings.Strings("dice")] {
        for (const std::string& path : dice) {
            engine::SceneObject* die = FindByPath(scene, path);
            if (!die) {
                settings.Fail("dice", "names the object '" + path + "', which the scene does not hold");
            }
            roller.dicelist.emplace_back(die);
        }
    });
}

bool AddGameComponent(const std::string& type, const SceneFields& settings, engine::SceneObject& object,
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
    BuildGameSceneFrom(scene, SceneFileReader::ReadFile(file));
}

void BuildGameSceneFrom(engine::Scene& scene, const nlohmann::json& description) {
    SceneFileReader(AddGameComponent).Build(scene, description);
}

} // namespace SixDiceGame
