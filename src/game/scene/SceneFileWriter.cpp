// The game's scene saved through the engine's writer.
#include "game/scene/SceneFileWriter.h"

#include "engine/scene/SceneFileWriter.h"
#include "game/scene/GameSceneFile.h"

#include <nlohmann/json.hpp>

namespace SixDiceGame {

// Passes both calls on to the engine's writer. Describe gives it the table that building a scene
// also uses, so saving and loading know the same components; WriteFile needs no table.
nlohmann::json SceneFileWriter::Describe(const engine::Scene& scene, const nlohmann::json* loadedFrom) {
    return engine::SceneFileWriter(GameSceneFormats()).Describe(scene, loadedFrom);
}

void SceneFileWriter::WriteFile(const std::filesystem::path& file, const nlohmann::json& description) {
    engine::SceneFileWriter::WriteFile(file, description);
}

} // namespace SixDiceGame
