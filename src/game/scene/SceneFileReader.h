// Builds scene objects from a JSON scene description: names, active flags, transforms, and the
// engine's UI and 3D components. Game components are added through a callback by their type name.
#pragma once

#include "engine/core/Scene.h"
#include "game/scene/SceneFields.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace SixDiceGame {

// Steps that run once every object exists, e.g. to resolve references to objects by path.
using SceneLinks = std::vector<std::function<void()>>;

// Adds the component named `type` (configured by `settings`) to `object`; false for an unknown type.
using ComponentFactory = std::function<bool(const std::string& type, const SceneFields& settings,
                                            engine::SceneObject& object, SceneLinks& links)>;

class SceneFileReader {
public:
    // Objects nest at most this deep (a top-level object is at level 1); deeper files are refused.
    static constexpr std::size_t MAX_OBJECT_NESTING = 128;
    // A scene file is read only when it is a regular file of at most this many bytes (16 MiB).
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    explicit SceneFileReader(ComponentFactory gameComponents) : gameComponents_(std::move(gameComponents)) {}

    // Builds every object of the description's "objects" list at the top level of `scene`.
    void Build(engine::Scene& scene, const nlohmann::json& description) const;

    // The description in `file`, or in `text` (named `source` in messages). Throws SceneFileError.
    static nlohmann::json ReadFile(const std::filesystem::path& file);
    static nlohmann::json Parse(std::string_view text, const std::string& source);

private:
    // The end of every message about a scene nested too deep.
    static std::string NestingLimit();

    void BuildObject(engine::Scene& scene, const nlohmann::json& node, engine::SceneObject* parent,
                     const std::string& parentPath, std::size_t level, SceneLinks& links) const;
    void AddComponents(const SceneFields& fields, engine::SceneObject& object, SceneLinks& links) const;

    ComponentFactory gameComponents_;
};

} // namespace SixDiceGame
