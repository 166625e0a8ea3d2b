// Puts together the component formats of the game's scene: each library registers its own components.
#include "game/scene/GameSceneFile.h"

#include "ads/AdComponentFormat.h"
#include "engine/scene/EngineComponentFormats.h"
#include "engine/scene/SceneFileReader.h"
#include "game/GameComponentFormats.h"

namespace SixDiceGame {
namespace {

// Merges the engine's, the game's and the ad manager's component formats into one table and builds
// scenes through the engine's reader with it. Building from a path reads the file, then takes the
// same route as a description already in memory.
engine::ComponentFormats AllGameSceneFormats() {
    engine::ComponentFormats formats = engine::EngineComponentFormats();
    AddGameComponentFormats(formats);
    Ads::AddAdComponentFormat(formats);
    return formats;
}

} // namespace

const engine::ComponentFormats& GameSceneFormats() {
    // Made on the first call, then shared; a local static is initialised once even with several
    // threads.
    static const engine::ComponentFormats formats = AllGameSceneFormats();
    return formats;
}

void BuildGameScene(engine::Scene& scene, const std::filesystem::path& file) {
    BuildGameSceneFrom(scene, engine::SceneFileReader::ReadFile(file));
}

void BuildGameSceneFrom(engine::Scene& scene, const nlohmann::json& description) {
    engine::SceneFileReader(GameSceneFormats()).Build(scene, description);
}

} // namespace SixDiceGame
