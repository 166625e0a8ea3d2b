// The game's scene file: the engine's reader with every component the game's scene may hold.
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/ComponentFormat.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace SixDiceGame {

inline constexpr const char* GAME_SCENE_FILE = "scenes/game.json";

// The formats of the engine's components, the game's and the ad manager's, registered once.
const engine::ComponentFormats& GameSceneFormats();

// Builds the scene described by assets/scenes/game.json (or another file of the same format).
// Throws SceneFileError with a message naming the problem.
void BuildGameScene(engine::Scene& scene, const std::filesystem::path& file);
// The same from a description already read (SceneFileReader::Parse), e.g. a scene held in memory.
void BuildGameSceneFrom(engine::Scene& scene, const nlohmann::json& description);

} // namespace SixDiceGame
