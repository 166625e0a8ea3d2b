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

namespace SixDiceGame {
namespace {

using nlohmann::json;

// Positions, sizes, angles and scales: far beyond any scene, and exact enough as floats.
constexpr double MAX_EXTENT = 1e6;
constexpr NumberRange ANY_EXTENT{-MAX_EXTENT, MAX_EXTENT};
constexpr NumberRange SIZES{0, MAX_EXTENT};
constexpr NumberRange FRACTIONS{0, 1}; // colour channels and anchors
constexpr NumberRange FONT_SIZES{engine::Text::MIN_FONT_SIZE, engine::Text::MAX_FONT_SIZE};
// Ends short of 180 degrees, where half the angle is 90 and its tangent has no finite value.
constexpr NumberRange FIELDS_OF_VIEW{1, 179};
constexpr std::int32_t MAX_GRID_COLUMNS = 1000;

// An empty result from Numbers leaves out as it was, so a default already in the component stands.
// ReadVec3 and ReadColor work the same way.
void ReadVec2(const SceneFields& fields, const char* key, engine::Vec2& out, NumberRange range = ANY_EXTENT) {
    if (const auto v = fields.Numbers(key, {2}, range); !v.empty()) {
        out = {v[0], v[1]};
    }
}

void ReadVec3(const SceneFields& fields, const char* key, engine::Vec3& out, NumberRange range = ANY_EXTENT) {
    if (const auto v = fields.Numbers(key, {3}, range); !v.empty()) {
        out = {v[0], v[1], v[2]};
    }
}

void ReadColor(const SceneFields& fields, engine::Color& out) {
    if (const auto v = fields.Numbers("color", {3, 4}, FRACTIONS); !v.empty()) {
        // Three numbers mean an opaque colour: [1, 0.5, 0] gets alpha 1, while [1, 0.5, 0, 0.25]
        // keeps its 0.25.
        out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    }
}

void ReadRect(const SceneFields& fields, engine::RectTransform& rect) {
    ReadVec2(fields, "anchorMin", rect.anchorMin, FRACTIONS);
    ReadVec2(fields, "anchorMax", rect.anchorMax, FRACTIONS);
    ReadVec2(fields, "pivot", rect.pivot);
    ReadVec2(fields, "position", rect.anchoredPosition);
    ReadVec2(fields, "size", rect.sizeDelta);
    engine::Vec2 offset;
    // Without the Has test a missing offset would still reach the setter, with whatever the local
    // holds. The offsets come after position and size, so they are applied on top of them.
    if (fields.Has("offsetMin")) {
        ReadVec2(fields, "offsetMin", offset);
        rect.SetOffsetMin(offset);
    }
    if (fields.Has("offsetMax")) {
        ReadVec2(fields, "offsetMax", offset);
        rect.SetOffsetMax(offset);
    }
}

// Looks the field's name up in a table. A missing field takes the first entry's name, so the order
// of the table decides the default; the component's own value is not consulted.
template <class Alignment, std::size_t N>
Alignment AlignmentOf(const SceneFields& fields, const char* key,
                      const std::array<std::pair<std::string_view, Alignment>, N>& names) {
    const std::string name = fields.String(key, std::string(names.front().first));
    if (const auto alignment = AlignmentNamed(names, name)) {
        return *alignment;
    }
    std::string choices;
    for (std::size_t i = 0; i < N; ++i) {
        // Joins the names for the message: entries a, b and c become "a, b or c", two become "a or
        // b", and one stands alone.
        choices += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i].first);
    }
    fields.Fail(key, "needs " + choices + ", not '" + name + "'");
}

void ReadText(const SceneFields& fields, engine::Text& text) {
    text.SetText(fields.String("text", ""));
    text.fontSize = fields.Number("size", text.fontSize, FONT_SIZES);
    if (const auto range = fields.Numbers("autoSize", {2}, FONT_SIZES); !range.empty()) {
        // Equal sizes pass: within the font limits [20, 20] is accepted, while [40, 20] is refused
        // before any auto-size field changes.
        if (range[0] > range[1]) {
            fields.Fail("autoSize", "needs the smaller size first");
        }
        text.autoSize = true;
        text.fontSizeMin = range[0];
        text.fontSizeMax = range[1];
    }
    text.horizontalAlignment = AlignmentOf(fields, "align", HORIZONTAL_NAMES);
    text.verticalAlignment = AlignmentOf(fields, "valign", VERTICAL_NAMES);
    ReadColor(fields, text.color);
    // A text is no raycast target unless the file says so; ReadImage defaults the other way.
    text.raycastTarget = fields.Bool("raycast", false);
}

void ReadImage(const SceneFields& fields, engine::Image& image, engine::Resources& resources) {
    // An empty name counts as none: nothing is loaded and the image keeps the picture it has.
    // ReadMeshRenderer treats its material likewise.
    if (const auto file = fields.String("picture", ""); !file.empty()) {
        image.picture = resources.LoadPicture(file);
    }
    ReadColor(fields, image.color);
    image.raycastTarget = fields.Bool("raycast", true);
    if (const auto slice = fields.Numbers("slice", {4}, SIZES); !slice.empty()) {
        image.border = {slice[0], slice[1], slice[2], slice[3]};
    }
    image.backdrop = fields.Bool("backdrop", false);
}

void ReadMeshRenderer(const SceneFields& fields, engine::MeshRenderer& renderer,
                      engine::Resources& resources) {
    renderer.mesh = fields.String("mesh", renderer.mesh);
    if (const auto material = fields.String("material", ""); !material.empty()) {
        renderer.SetMaterial(resources.LoadMaterial(material));
    }
}

} // namespace

// Makes all the objects first, depth first in file order, then runs the collected links in the
// order they were added. A link can therefore reach an object that stands later in the file than
// the component that left it.
void SceneFileReader::Build(engine::Scene& scene, const json& description) const {
    // find gives end() for JSON that is not an object, so it may come before the is_object test.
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

// Creates one object, then its components, then its children by calling itself. Top-level objects
// are level 1, and the path grows with the level: a child "Label" of "Button" is "Button/Label",
// the name that error messages use.
void SceneFileReader::BuildObject(engine::Scene& scene, const json& node, engine::SceneObject* parent,
                                  const std::string& parentPath, std::size_t level, SceneLinks& links) const {
    const auto name = node.is_object() ? node.find("name") : node.end();
    if (!node.is_object() || name == node.end() || !name->is_string()) {
        throw SceneFileError("every scene object under '" + parentPath + "' needs a \"name\"");
    }
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    const SceneFields fields(node, path);
    engine::SceneObject& object = scene.CreateObject(name->get<std::string>(), parent);
    object.SetActive(fields.Bool("active", true));

    // Position, rotation and scale are set whether or not the file gives them. Scale starts at 1
    // on each axis, because a scale of 0 would shrink the object to nothing.
    engine::Vec3 position;
    ReadVec3(fields, "position", position);
    object.SetLocalPosition(position);
    engine::Vec3 euler;
    ReadVec3(fields, "rotation", euler);
    object.SetLocalRotation(engine::Quaternion::FromEuler(euler));
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    ReadVec3(fields, "scale", scale);
    object.SetLocalScale(scale);

    AddComponents(fields, object, links);
    const json& children = fields.List("children");
    // An object at the deepest level is allowed but may not have children, which also bounds the
    // recursion. With a limit of 3, A/B/C would be built and a child of C refused.
    if (!children.empty() && level == MAX_OBJECT_NESTING) {
        fields.Fail("children", "holds objects one level too deep: " + NestingLimit());
    }
    for (const json& child : children) {
        BuildObject(scene, child, &object, path, level + 1, links);
    }
}

// The components with keys of their own are created in the order of this code, whatever order the
// file's keys have; those in the "components" list follow. Only the listed ones are handed the
// links.
void SceneFileReader::AddComponents(const SceneFields& fields, engine::SceneObject& object,
                                    SceneLinks& links) const {
    engine::Resources& resources = object.GetEngine().GetResources();
    if (fields.Component("canvas")) {
        object.AddComponent<engine::Canvas>();
    }
    if (fields.Component("eventSystem")) {
        object.AddComponent<engine::EventSystem>();
    }
    if (const auto rect = fields.Component("rect")) {
        ReadRect(*rect, object.AddComponent<engine::RectTransform>());
    }
    if (const auto grid = fields.Component("grid")) {
        auto& layout = object.AddComponent<engine::GridLayout>();
        ReadVec2(*grid, "cell", layout.cellSize, SIZES);
        ReadVec2(*grid, "spacing", layout.spacing);
        layout.columnCount = grid->WholeNumber("columns", layout.columnCount, 1, MAX_GRID_COLUMNS);
    }
    if (const auto image = fields.Component("image")) {
        ReadImage(*image, object.AddComponent<engine::Image>(), resources);
    }
    if (const auto text = fields.Component("text")) {
        ReadText(*text, object.AddComponent<engine::Text>());
    }
    if (const auto button = fields.Component("button")) {
        object.AddComponent<engine::Button>().interactable = button->Bool("interactable", true);
    }
    if (const auto camera = fields.Component("camera")) {
        object.AddComponent<engine::Camera>().fieldOfView =
            camera->Number("fieldOfView", 60.0f, FIELDS_OF_VIEW);
    }
    if (const auto mesh = fields.Component("meshRenderer")) {
        ReadMeshRenderer(*mesh, object.AddComponent<engine::MeshRenderer>(), resources);
    }
    if (const auto box = fields.Component("boxCollider")) {
        auto& collider = object.AddComponent<engine::BoxCollider>();
        ReadVec3(*box, "center", collider.center);
        ReadVec3(*box, "size", collider.size, SIZES);
    }
    // A list, not an object: the components are created in the order the file gives.
    const json& components = fields.List("components");
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string entry = "components[" + std::to_string(i) + "]";
        // The type is read under the entry's position, such as "components[2]" for the third,
        // because the type is not known yet; the settings then carry the type instead. A missing
        // type becomes an empty string and goes on to the check below.
        const std::string type = SceneFields(components[i], fields.ObjectPath(), entry).String("type", "");
        const SceneFields settings(components[i], fields.ObjectPath(), type);
        // A false result means that gameComponents_ did not take the type. It is tested before the
        // call because it may be unset, and then any listed type is refused.
        if (!gameComponents_ || !gameComponents_(type, settings, object, links)) {
            throw SceneFileError("scene object '" + fields.ObjectPath() + "': unknown component type '" +
                                 type + "'");
        }
    }
}

} // namespace SixDiceGame
