// Builds scene objects from a JSON scene description: names, active flags, transforms, and each
// component through the format registered for it (the engine's own, and those its users add).
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/ComponentFormat.h"
#include "engine/scene/SceneFields.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SceneFileReader {
public:
    // Objects nest at most this deep (a top-level object is at level 1); deeper files are refused.
    static constexpr std::size_t MAX_OBJECT_NESTING = 128;
    // A scene file is read only when it is a regular file of at most this many bytes (16 MiB).
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    // Reads the components `formats` registers; any other is an unknown component type.
    explicit SceneFileReader(ComponentFormats formats) : formats_(std::move(formats)) {}

    // Builds every object of the description's "objects" list at the top level of `scene`.
    void Build(Scene& scene, const nlohmann::json& description) const;

    // The description in `file`, or in `text` (named `source` in messages). Throws SceneFileError.
    static nlohmann::json ReadFile(const std::filesystem::path& file);
    static nlohmann::json Parse(std::string_view text, const std::string& source);

private:
    // The end of every message about a scene nested too deep.
    static std::string NestingLimit();

    void BuildObject(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                     const std::string& parentPath, std::size_t level, SceneLinks& links) const;
    void AddComponents(const SceneFields& fields, SceneObject& object, SceneLinks& links) const;

    ComponentFormats formats_;
};

} // namespace engine
