// Saves a scene in the scene file format that SceneFileReader builds from: objects, transforms, and each
// component through the format registered for it. Meant for a scene as built from a file (and edited by
// tools) before it runs: state the format cannot hold is an error, never dropped.
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/ComponentFormat.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace engine {

class SceneFileWriter {
public:
    // Writes the components `formats` registers; any other component is an error.
    explicit SceneFileWriter(ComponentFormats formats) : formats_(std::move(formats)) {}

    // `loadedFrom`, when given, is the description the scene was built from: the pictures and materials
    // it names are written back as named, also those that did not load, and unchanged rotations keep
    // their angles as written.
    nlohmann::json Describe(const Scene& scene, const nlohmann::json* loadedFrom = nullptr) const;

    // Writes the description so that a failure leaves the old file whole. Throws SceneFileError.
    static void WriteFile(const std::filesystem::path& file, const nlohmann::json& description);

private:
    ComponentFormats formats_;
};

} // namespace engine
