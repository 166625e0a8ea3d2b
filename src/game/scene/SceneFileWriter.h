// Saves the game's scene: the engine's scene file writer with every component format the game's scene
// holds (see GameSceneFormats).
#pragma once

#include "engine/core/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace SixDiceGame {

class SceneFileWriter {
public:
    // As engine::SceneFileWriter::Describe, for the components of the game's scene.
    static nlohmann::json Describe(const engine::Scene& scene, const nlohmann::json* loadedFrom = nullptr);
    // Writes the description so that a failure leaves the old file whole. Throws SceneFileError.
    static void WriteFile(const std::filesystem::path& file, const nlohmann::json& description);
};

} // namespace SixDiceGame
