// The scene file format: one JSON object per scene object, its components as keys.
#include "game/scene/SceneFileReader.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "game/scene/AlignmentNames.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace SixDiceGame {
namespace {

using nlohmann::json;

// Reads a field with a default, naming the object and the field when its type is wrong.
template <class T> T Field(const json& settings, const char* key, T fallback, const std::string& path) {
    const auto found = settings.find(key);
    if (found == settings.end()) {
        return fallback;
    }
    try {
        return found->get<T>();
    } catch (const json::exception&) {
        throw SceneFileError("scene object '" + path + "': field '" + key + "' has the wrong type");
    }
}

std::vector<float> Numbers(const json& settings, const char* key, std::size_t count,
                           const std::string& path) {
    const auto values = Field<std::vector<float>>(settings, key, {}, path);
    if (!values.empty() && values.size() != count) {
        throw SceneFileError("scene object '" + path + "': field '" + key + "' needs " +
                             std::to_string(count) + " numbers");
    }
    return values;
}

void ReadVec2(const json& settings, const char* key, engine::Vec2& out, const std::string& path) {
    if (const auto v = Numbers(settings, key, 2, path); !v.empty()) {
        out = {v[0], v[1]};
    }
}

void ReadVec3(const json& settings, const char* key, engine::Vec3& out, const std::string& path) {
    if (const auto v = Numbers(settings, key, 3, path); !v.empty()) {
        out = {v[0], v[1], v[2]};
    }
}

void ReadColor(const json& settings, engine::Color& out, const std::string& path) {
    const auto v = Field<std::vector<float>>(settings, "color", {}, path);
    if (v.empty()) {
        return;
    }
    if (v.size() != 3 && v.size() != 4) {
        throw SceneFileError("scene object '" + path + "': field 'color' needs 3 or 4 numbers");
    }
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

void ReadRect(const json& settings, engine::RectTransform& rect, const std::string& path) {
    ReadVec2(settings, "anchorMin", rect.anchorMin, path);
    ReadVec2(settings, "anchorMax", rect.anchorMax, path);
    ReadVec2(settings, "pivot", rect.pivot, path);
    ReadVec2(settings, "position", rect.anchoredPosition, path);
    ReadVec2(settings, "size", rect.sizeDelta, path);
    engine::Vec2 offset;
    if (settings.contains("offsetMin")) {
        ReadVec2(settings, "offsetMin", offset, path);
        rect.SetOffsetMin(offset);
    }
    if (settings.contains("offsetMax")) {
        ReadVec2(settings, "offsetMax", offset, path);
        rect.SetOffsetMax(offset);
    }
}

engine::HorizontalAlignment HorizontalOf(const std::string& name, const std::string& path) {
    if (const auto alignment = AlignmentNamed(HORIZONTAL_NAMES, name)) {
        return *alignment;
    }
    throw SceneFileError("scene object '" + path + "': 'align' is left, center or right, not '" + name + "'");
}

engine::VerticalAlignment VerticalOf(const std::string& name, const std::string& path) {
    if (const auto alignment = AlignmentNamed(VERTICAL_NAMES, name)) {
        return *alignment;
    }
    throw SceneFileError("scene object '" + path + "': 'valign' is top, middle or bottom, not '" + name +
                         "'");
}

void ReadText(const json& settings, engine::Text& text, const std::string& path) {
    text.SetText(Field<std::string>(settings, "text", "", path));
    text.fontSize = Field<float>(settings, "size", text.fontSize, path);
    if (const auto range = Numbers(settings, "autoSize", 2, path); !range.empty()) {
        text.autoSize = true;
        text.fontSizeMin = range[0];
        text.fontSizeMax = range[1];
    }
    text.horizontalAlignment = HorizontalOf(Field<std::string>(settings, "align", "left", path), path);
    text.verticalAlignment = VerticalOf(Field<std::string>(settings, "valign", "top", path), path);
    ReadColor(settings, text.color, path);
    text.raycastTarget = Field<bool>(settings, "raycast", false, path);
}

} // namespace

json SceneFileReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw SceneFileError("cannot open the scene file " + file.string());
    }
    try {
        return json::parse(in);
    } catch (const json::parse_error& error) {
        throw SceneFileError("the scene file " + file.string() + " is not valid JSON: " + error.what());
    }
}

void SceneFileReader::Build(engine::Scene& scene, const json& description) const {
    const auto objects = description.find("objects");
    if (!description.is_object() || objects == description.end() || !objects->is_array()) {
        throw SceneFileError("a scene file is a JSON object with an \"objects\" list");
    }
    SceneLinks links;
    for (const json& node : *objects) {
        BuildObject(scene, node, nullptr, "", links);
    }
    for (const auto& link : links) {
        link();
    }
}

void SceneFileReader::BuildObject(engine::Scene& scene, const json& node, engine::SceneObject* parent,
                                  const std::string& parentPath, SceneLinks& links) const {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
        throw SceneFileError("every scene object under '" + parentPath + "' needs a \"name\"");
    }
    const std::string name = node["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    engine::SceneObject& object = scene.CreateObject(name, parent);
    object.SetActive(Field<bool>(node, "active", true, path));

    engine::Vec3 position;
    ReadVec3(node, "position", position, path);
    object.SetLocalPosition(position);
    engine::Vec3 euler;
    ReadVec3(node, "rotation", euler, path);
    object.SetLocalRotation(engine::Quaternion::FromEuler(euler));
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    ReadVec3(node, "scale", scale, path);
    object.SetLocalScale(scale);

    AddComponents(node, object, path, links);
    for (const json& child : Field<json>(node, "children", json::array(), path)) {
        BuildObject(scene, child, &object, path, links);
    }
}

void SceneFileReader::AddComponents(const json& node, engine::SceneObject& object, const std::string& path,
                                    SceneLinks& links) const {
    engine::Resources& resources = object.GetEngine().GetResources();
    if (node.contains("canvas")) {
        object.AddComponent<engine::Canvas>();
    }
    if (node.contains("eventSystem")) {
        object.AddComponent<engine::EventSystem>();
    }
    if (const auto rect = node.find("rect"); rect != node.end()) {
        ReadRect(*rect, object.AddComponent<engine::RectTransform>(), path);
    }
    if (const auto grid = node.find("grid"); grid != node.end()) {
        auto& layout = object.AddComponent<engine::GridLayout>();
        ReadVec2(*grid, "cell", layout.cellSize, path);
        ReadVec2(*grid, "spacing", layout.spacing, path);
        layout.columnCount = Field<int>(*grid, "columns", layout.columnCount, path);
    }
    if (const auto image = node.find("image"); image != node.end()) {
        auto& picture = object.AddComponent<engine::Image>();
        if (const auto file = Field<std::string>(*image, "picture", "", path); !file.empty()) {
            picture.picture = resources.LoadPicture(file);
        }
        ReadColor(*image, picture.color, path);
        picture.raycastTarget = Field<bool>(*image, "raycast", true, path);
        if (const auto slice = Numbers(*image, "slice", 4, path); !slice.empty()) {
            picture.border = {slice[0], slice[1], slice[2], slice[3]};
        }
        picture.backdrop = Field<bool>(*image, "backdrop", false, path);
    }
    if (const auto text = node.find("text"); text != node.end()) {
        ReadText(*text, object.AddComponent<engine::Text>(), path);
    }
    if (const auto button = node.find("button"); button != node.end()) {
        object.AddComponent<engine::Button>().interactable = Field<bool>(*button, "interactable", true, path);
    }
    if (const auto camera = node.find("camera"); camera != node.end()) {
        object.AddComponent<engine::Camera>().fieldOfView = Field<float>(*camera, "fieldOfView", 60.0f, path);
    }
    if (const auto mesh = node.find("meshRenderer"); mesh != node.end()) {
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.mesh = Field<std::string>(*mesh, "mesh", renderer.mesh, path);
        if (const auto material = Field<std::string>(*mesh, "material", "", path); !material.empty()) {
            renderer.SetMaterial(resources.LoadMaterial(material));
        }
    }
    if (const auto box = node.find("boxCollider"); box != node.end()) {
        auto& collider = object.AddComponent<engine::BoxCollider>();
        ReadVec3(*box, "center", collider.center, path);
        ReadVec3(*box, "size", collider.size, path);
    }
    // A list, not an object: the components are created in the order the file gives.
    for (const json& settings : Field<json>(node, "components", json::array(), path)) {
        const std::string type = Field<std::string>(settings, "type", "", path);
        if (!gameComponents_ || !gameComponents_(type, settings, object, links)) {
            throw SceneFileError("scene object '" + path + "': unknown component type '" + type + "'");
        }
    }
}

} // namespace SixDiceGame
