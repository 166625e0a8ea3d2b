// Saves a scene in the scene file format that SceneFileReader builds from: objects, transforms, the
// engine's UI and 3D components and the game's own components. Meant for a scene as built from a file
// (and edited by tools) before it runs: state the format cannot hold is an error, never dropped.
#pragma once

#include "engine/core/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace SixDiceGame {

class SceneFileWriter {
public:
    // `loadedFrom`, when given, is the description the scene was built from: the pictures and materials
    // it names are written back as named, also those that did not load, and unchanged rotations keep
    // their angles as written.
    static nlohmann::json Describe(const engine::Scene& scene, const nlohmann::json* loadedFrom = nullptr);

    // Writes the description so that a failure leaves the old file whole. Throws SceneFileError.
    static void WriteFile(const std::filesystem::path& file, const nlohmann::json& description);
};

} // namespace SixDiceGame
