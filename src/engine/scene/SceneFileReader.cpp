// The scene file format: one JSON object per scene object, keyed components as its fields, listed ones
// in its "components" list.
#include "engine/scene/SceneFileReader.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/SceneValues.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// Build walks the "objects" list, and BuildObject makes each object, sets its active flag and
// transform, adds its components and then recurses into its children. A parent and its components
// therefore exist before its children do. All levels share one list of links, which Build runs
// last, so a link can refer to an object that comes later in the file. An error throws at once,
// and objects already created are not removed here.
void SceneFileReader::Build(Scene& scene, const json& description) const {
    const auto objects = description.find("objects");
    if (!description.is_object() || objects == description.end() || !objects->is_array()) {
        throw SceneFileError("a scene file is a JSON object with an \"objects\" list");
    }
    SceneLinks links;
    for (const json& node : *objects) {
        BuildObject(scene, node, nullptr, "", 1, links);
    }
    for (const auto& link : links) {
        link();
    }
}

void SceneFileReader::BuildObject(Scene& scene, const json& node, SceneObject* parent,
                                  const std::string& parentPath, std::size_t level, SceneLinks& links) const {
    const auto name = node.is_object() ? node.find("name") : node.end();
    if (!node.is_object() || name == node.end() || !name->is_string()) {
        throw SceneFileError("every scene object under '" + parentPath + "' needs a \"name\"");
    }
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    const SceneFields fields(node, path);
    SceneObject& object = scene.CreateObject(name->get<std::string>(), parent);
    object.SetActive(fields.Bool("active", true));

    Vec3 position;
    ReadVec3(fields, "position", position);
    object.SetLocalPosition(position);
    Vec3 euler;
    ReadVec3(fields, "rotation", euler);
    object.SetLocalRotation(Quaternion::FromEuler(euler));
    // Starts at 1 because a Vec3 is 0 by default, and a zero scale would collapse every point of
    // the object onto its position.
    Vec3 scale{1.0f, 1.0f, 1.0f};
    ReadVec3(fields, "scale", scale);
    object.SetLocalScale(scale);

    AddComponents(fields, object, links);
    const json& children = fields.List("children");
    // An object at the deepest level may exist but not have children: level 128 with a child
    // fails, with an empty list it passes. Checking before the recursion bounds its depth.
    if (!children.empty() && level == MAX_OBJECT_NESTING) {
        fields.Fail("children", "holds objects one level too deep: " + NestingLimit());
    }
    for (const json& child : children) {
        BuildObject(scene, child, &object, path, level + 1, links);
    }
}

void SceneFileReader::AddComponents(const SceneFields& fields, SceneObject& object, SceneLinks& links) const {
    for (const ComponentFormat& format : formats_.All()) {
        if (format.placement != FormatPlacement::Keyed) {
            continue;
        }
        if (const auto settings = fields.Component(format.name.c_str())) {
            format.read(*settings, object, links);
        }
    }
    // A list, not an object: the components are created in the order the file gives.
    const json& components = fields.List("components");
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string entry = "components[" + std::to_string(i) + "]";
        // The entry is wrapped twice: here under its position, such as components[0], since its
        // type is not yet known, and below under the type for messages about its settings.
        const std::string type = SceneFields(components[i], fields.ObjectPath(), entry).String("type", "");
        const ComponentFormat* format = formats_.Find(type, FormatPlacement::Listed);
        if (!format) {
            throw SceneFileError("scene object '" + fields.ObjectPath() + "': unknown component type '" +
                                 type + "'");
        }
        // This SceneFields is a temporary, so a link that needs it later must hold a copy, not a
        // reference.
        format->read(SceneFields(components[i], fields.ObjectPath(), type), object, links);
    }
}

} // namespace engine
