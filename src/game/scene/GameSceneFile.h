// The game's scene: the scene file reader with the game's own components.
#pragma once

#include "engine/core/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace SixDiceGame {

inline constexpr const char* GAME_SCENE_FILE = "scenes/game.json";

// Builds the scene described by assets/scenes/game.json (or another file of the same format).
// Throws SceneFileError with a message naming the problem.
void BuildGameScene(engine::Scene& scene, const std::filesystem::path& file);
// The same from a description already read (SceneFileReader::Parse), e.g. a scene held in memory.
void BuildGameSceneFrom(engine::Scene& scene, const nlohmann::json& description);

} // namespace SixDiceGame
