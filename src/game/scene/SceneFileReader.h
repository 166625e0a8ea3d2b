// Builds scene objects from a JSON scene description: names, active flags, transforms, and the
// engine's UI and 3D components. Game components are added through a callback by their type name.
#pragma once

#include "engine/core/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace SixDiceGame {

// A scene file that cannot be read or describes something impossible; the message names the object.
struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Steps that run once every object exists, e.g. to resolve references to objects by path.
using SceneLinks = std::vector<std::function<void()>>;

// Adds the component named `type` (configured by `settings`) to `object`; false for an unknown type.
using ComponentFactory = std::function<bool(const std::string& type, const nlohmann::json& settings,
                                            engine::SceneObject& object, SceneLinks& links)>;

class SceneFileReader {
public:
    explicit SceneFileReader(ComponentFactory gameComponents) : gameComponents_(std::move(gameComponents)) {}

    // Builds every object of the description's "objects" list at the top level of `scene`.
    void Build(engine::Scene& scene, const nlohmann::json& description) const;

    static nlohmann::json ReadFile(const std::filesystem::path& file);

private:
    void BuildObject(engine::Scene& scene, const nlohmann::json& node, engine::SceneObject* parent,
                     const std::string& path, SceneLinks& links) const;
    void AddComponents(const nlohmann::json& node, engine::SceneObject& object, const std::string& path,
                       SceneLinks& links) const;

    ComponentFactory gameComponents_;
};

} // namespace SixDiceGame
