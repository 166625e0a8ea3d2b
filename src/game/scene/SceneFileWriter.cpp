// The scene file format written back: one JSON object per scene object, its components as keys, the
// game's components in the "components" list.
#include "game/scene/SceneFileWriter.h"

#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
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
#include "game/DiceClickController.h"
#include "game/KeyboardShortcuts.h"
#include "game/SimpleDiceController.h"
#include "game/SixDiceGameManager.h"
#include "game/scene/AlignmentNames.h"
#include "game/scene/SceneFileReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace SixDiceGame {
namespace {

using nlohmann::json;

[[noreturn]] void Unwritable(const std::string& path, const std::string& what) {
    throw SceneFileError("scene object '" + path + "': " + what +
                         " cannot be saved in the scene file format");
}

// A float as its shortest decimal form, so that 0.1f is written 0.1 rather than 0.10000000149011612,
// and a whole number without a fraction.
json Tidy(float value) {
    constexpr float LARGEST_WHOLE = 1e9f;
    if (std::abs(value) < LARGEST_WHOLE && std::floor(value) == value) {
        return static_cast<std::int64_t>(value);
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    return std::strtod(digits, nullptr);
}

json Numbers(engine::Vec2 v) {
    return {Tidy(v.x), Tidy(v.y)};
}
json Numbers(engine::Vec3 v) {
    return {Tidy(v.x), Tidy(v.y), Tidy(v.z)};
}
json Numbers(engine::Color c) {
    return {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)};
}

// The string `key` of the source node's component `component`, if the source has one.
const json* SourceString(const json* source, const char* component, const char* key) {
    if (!source || !source->contains(component) || !(*source)[component].is_object()) {
        return nullptr;
    }
    const auto found = (*source)[component].find(key);
    return found != (*source)[component].end() && found->is_string() ? &*found : nullptr;
}

// The described object that the index-th built object came from: objects keep their order when built.
const json* Counterpart(const json* list, std::size_t index, const std::string& name) {
    return list && list->is_array() && index < list->size() && (*list)[index].value("name", "") == name
               ? &(*list)[index]
               : nullptr;
}

std::string LastName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The path of an object from its top-level ancestor, as the scene file names objects.
std::string PathOf(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.Parent();
    return parent ? PathOf(*parent) + "/" + object.Name() : object.Name();
}

class Writer {
public:
    explicit Writer(const engine::Scene& scene) : scene_(scene) {}

    json Object(const engine::SceneObject& object, const json* source) const;

private:
    void Transform(const engine::SceneObject& object, const json* source, json& node) const;
    void Component(const engine::Component& component, const json* source, const std::string& path,
                   json& node) const;
    bool EngineUi(const engine::Component& component, const json* source, const std::string& path,
                  json& node) const;
    bool EngineWorld(const engine::Component& component, const json* source, const std::string& path,
                     json& node) const;
    std::optional<json> GameComponent(const engine::Component& component, const std::string& path) const;
    std::string PicturePath(const engine::Image& image, const json* source) const;
    std::string DiePath(const engine::Ref<engine::SceneObject>& die, const std::string& path) const;

    const engine::Scene& scene_;
};

void Writer::Transform(const engine::SceneObject& object, const json* source, json& node) const {
    if (object.LocalPosition() != engine::Vec3{}) {
        node["position"] = Numbers(object.LocalPosition());
    }
    const engine::Quaternion rotation = object.LocalRotation();
    const json* sourceRotation = source && source->contains("rotation") ? &(*source)["rotation"] : nullptr;
    const auto sourceEuler =
        sourceRotation ? sourceRotation->get<std::vector<float>>() : std::vector<float>{};
    if (sourceEuler.size() == 3 &&
        engine::Quaternion::FromEuler({sourceEuler[0], sourceEuler[1], sourceEuler[2]}) == rotation) {
        node["rotation"] = *sourceRotation;
    } else if (rotation != engine::Quaternion::FromEuler({})) {
        node["rotation"] = Numbers(rotation.ToEuler());
    }
    if (object.LocalScale() != engine::Vec3{1.0f, 1.0f, 1.0f}) {
        node["scale"] = Numbers(object.LocalScale());
    }
}

json Writer::Object(const engine::SceneObject& object, const json* source) const {
    const std::string path = PathOf(object);
    json node{{"name", object.Name()}};
    if (!object.ActiveSelf()) {
        node["active"] = false;
    }
    Transform(object, source, node);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component(object.ComponentAt(i), source, path, node);
    }
    const json* sourceChildren = source && source->contains("children") ? &(*source)["children"] : nullptr;
    json children = json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::SceneObject& child = object.Child(i);
        if (child.IsDestroyRequested()) {
            continue;
        }
        children.push_back(Object(child, Counterpart(sourceChildren, i, child.Name())));
    }
    if (!children.empty()) {
        node["children"] = std::move(children);
    }
    return node;
}

void Writer::Component(const engine::Component& component, const json* source, const std::string& path,
                       json& node) const {
    if (EngineUi(component, source, path, node) || EngineWorld(component, source, path, node)) {
        return;
    }
    std::optional<json> game = GameComponent(component, path);
    if (!game) {
        Unwritable(path, std::string("a component of type ") + typeid(component).name());
    }
    node["components"].push_back(std::move(*game));
}

// Claims `key` for the one component of its kind on an object.
json& Claim(json& node, const char* key, const std::string& path) {
    if (node.contains(key)) {
        Unwritable(path, std::string("a second '") + key + "' component");
    }
    return node[key] = json::object();
}

std::string AlignmentName(engine::HorizontalAlignment alignment) {
    return std::string(NameOfAlignment(HORIZONTAL_NAMES, alignment).value_or("left"));
}

std::string AlignmentName(engine::VerticalAlignment alignment, const std::string& path) {
    if (const auto name = NameOfAlignment(VERTICAL_NAMES, alignment)) {
        return std::string(*name);
    }
    Unwritable(path, "a label centred on its glyphs' midline");
}

json TextSettings(const engine::Text& text, const std::string& path) {
    if (!text.richText) {
        Unwritable(path, "a label without colour markup");
    }
    json settings{{"text", text.GetText()},
                  {"size", Tidy(text.fontSize)},
                  {"align", AlignmentName(text.horizontalAlignment)},
                  {"valign", AlignmentName(text.verticalAlignment, path)},
                  {"color", Numbers(text.color)},
                  {"raycast", text.raycastTarget}};
    if (text.autoSize) {
        settings["autoSize"] = {Tidy(text.fontSizeMin), Tidy(text.fontSizeMax)};
    }
    return settings;
}

bool Writer::EngineUi(const engine::Component& component, const json* source, const std::string& path,
                      json& node) const {
    if (auto* canvas = dynamic_cast<const engine::Canvas*>(&component)) {
        if (canvas->referenceResolution != engine::Canvas().referenceResolution) {
            Unwritable(path, "a canvas of another reference size");
        }
        Claim(node, "canvas", path);
    } else if (dynamic_cast<const engine::EventSystem*>(&component)) {
        Claim(node, "eventSystem", path);
    } else if (auto* rect = dynamic_cast<const engine::RectTransform*>(&component)) {
        Claim(node, "rect", path) = {{"anchorMin", Numbers(rect->anchorMin)},
                                     {"anchorMax", Numbers(rect->anchorMax)},
                                     {"pivot", Numbers(rect->pivot)},
                                     {"position", Numbers(rect->anchoredPosition)},
                                     {"size", Numbers(rect->sizeDelta)}};
    } else if (auto* grid = dynamic_cast<const engine::GridLayout*>(&component)) {
        if (grid->childAlignment != engine::ChildAlignment::UpperLeft) {
            Unwritable(path, "a grid whose cells are not aligned to the upper left");
        }
        Claim(node, "grid", path) = {{"cell", Numbers(grid->cellSize)},
                                     {"spacing", Numbers(grid->spacing)},
                                     {"columns", grid->columnCount}};
    } else if (auto* image = dynamic_cast<const engine::Image*>(&component)) {
        json& settings = Claim(node, "image", path);
        settings = {{"color", Numbers(image->color)}, {"raycast", image->raycastTarget}};
        if (const std::string picture = PicturePath(*image, source); !picture.empty()) {
            settings["picture"] = picture;
        }
        if (const engine::SliceBorder& border = image->border; !border.IsEmpty()) {
            settings["slice"] = {Tidy(border.left), Tidy(border.bottom), Tidy(border.right),
                                 Tidy(border.top)};
        }
        if (image->backdrop) {
            settings["backdrop"] = true;
        }
    } else if (auto* text = dynamic_cast<const engine::Text*>(&component)) {
        Claim(node, "text", path) = TextSettings(*text, path);
    } else if (auto* button = dynamic_cast<const engine::Button*>(&component)) {
        // The reader lets a button highlight the graphic on its own object.
        if (button->targetGraphic && &button->targetGraphic->Owner() != &button->Owner()) {
            Unwritable(path, "a button highlighting another object's graphic");
        }
        Claim(node, "button", path) = {{"interactable", button->interactable}};
    } else {
        return false;
    }
    return true;
}

bool Writer::EngineWorld(const engine::Component& component, const json* source, const std::string& path,
                         json& node) const {
    if (auto* camera = dynamic_cast<const engine::Camera*>(&component)) {
        const engine::Camera defaults;
        if (camera->nearClip != defaults.nearClip || camera->farClip != defaults.farClip ||
            camera->isMain != defaults.isMain) {
            Unwritable(path, "a camera with other clip planes or not the main one");
        }
        Claim(node, "camera", path) = {{"fieldOfView", Tidy(camera->fieldOfView)}};
    } else if (auto* renderer = dynamic_cast<const engine::MeshRenderer*>(&component)) {
        json& settings = Claim(node, "meshRenderer", path);
        settings["mesh"] = renderer->mesh;
        const std::shared_ptr<engine::Material> material = renderer->GetMaterial();
        const json* named = SourceString(source, "meshRenderer", "material");
        if (renderer->GetMaterials().size() > 1) {
            Unwritable(path, "a renderer with several materials");
        }
        if (named && (!material || material->name == LastName(named->get<std::string>()))) {
            settings["material"] = *named;
        } else if (material) {
            Unwritable(path,
                       "the material '" + material->name + "', which the file it came from does not name,");
        }
    } else if (auto* box = dynamic_cast<const engine::BoxCollider*>(&component)) {
        Claim(node, "boxCollider", path) = {{"center", Numbers(box->center)}, {"size", Numbers(box->size)}};
    } else {
        return false;
    }
    return true;
}

std::string Writer::PicturePath(const engine::Image& image, const json* source) const {
    if (!image.picture) {
        // A picture that did not load is still the one the file names.
        const json* named = SourceString(source, "image", "picture");
        return named ? named->get<std::string>() : std::string();
    }
    const std::filesystem::path& assets = image.GetEngine().GetResources().AssetsFolder();
    std::filesystem::path relative = image.picture->file.lexically_relative(assets);
    if (relative.empty() || *relative.begin() == "..") {
        Unwritable(PathOf(image.Owner()), "a picture from outside the assets folder");
    }
    return relative.replace_extension().generic_string();
}

std::string Writer::DiePath(const engine::Ref<engine::SceneObject>& die, const std::string& path) const {
    if (!die) {
        Unwritable(path, "a dice roller with a die that no longer exists");
    }
    // The reader finds a path's first name anywhere in the scene: it must lead back to this die.
    const std::string diePath = PathOf(*die);
    const std::size_t slash = diePath.find('/');
    const engine::SceneObject* top = scene_.Find(diePath.substr(0, slash));
    const engine::SceneObject* found =
        top && slash != std::string::npos ? top->FindChild(diePath.substr(slash + 1)) : top;
    if (found != die.Get()) {
        Unwritable(path, "the die '" + diePath + "', whose path names another object,");
    }
    return diePath;
}

std::optional<json> Writer::GameComponent(const engine::Component& component, const std::string& path) const {
    // The components the file names by their type alone.
    if (dynamic_cast<const SixDiceGameManager*>(&component)) {
        return json{{"type", "SixDiceGameManager"}};
    }
    if (dynamic_cast<const DiceClickController*>(&component)) {
        return json{{"type", "DiceClickController"}};
    }
    if (dynamic_cast<const Ads::PangleAdManager*>(&component)) {
        return json{{"type", "PangleAdManager"}};
    }
    if (dynamic_cast<const KeyboardShortcuts*>(&component)) {
        return json{{"type", "KeyboardShortcuts"}};
    }
    auto* roller = dynamic_cast<const SimpleDiceController*>(&component);
    if (!roller) {
        return std::nullopt;
    }
    json dice = json::array();
    for (const engine::Ref<engine::SceneObject>& die : roller->dicelist) {
        dice.push_back(DiePath(die, path));
    }
    return json{{"type", "SimpleDiceController"},
                {"dice", std::move(dice)},
                {"rotationDuration", Tidy(roller->rotationDuration)},
                {"minRotationCycles", roller->minRotationCycles},
                {"maxRotationCycles", roller->maxRotationCycles},
                {"randomizeRotationAxis", roller->randomizeRotationAxis}};
}

} // namespace

json SceneFileWriter::Describe(const engine::Scene& scene, const json* loadedFrom) {
    const json* sourceObjects =
        loadedFrom && loadedFrom->contains("objects") ? &(*loadedFrom)["objects"] : nullptr;
    const Writer writer(scene);
    json objects = json::array();
    std::size_t index = 0;
    for (const engine::SceneObject* object : scene.TopLevelObjects()) {
        if (object->IsDestroyRequested()) {
            ++index;
            continue;
        }
        objects.push_back(writer.Object(*object, Counterpart(sourceObjects, index, object->Name())));
        ++index;
    }
    return json{{"name", scene.Name()}, {"objects", std::move(objects)}};
}

void SceneFileWriter::WriteFile(const std::filesystem::path& file, const json& description) {
    const std::string failure = engine::WriteFileAtomically(file, description.dump(1) + "\n");
    if (!failure.empty()) {
        throw SceneFileError("cannot save the scene file " + file.string() + ": " + failure);
    }
}

} // namespace SixDiceGame
