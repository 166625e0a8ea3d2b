// One registration per component type of the scene file: the name the file gives it, how its settings
// are read into a new component, and how a component is written back. The reader and the writer consult
// the same registration, so a component's format, and each of its settings, lives in one place.
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/SceneFields.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Steps that run once every object exists, e.g. to resolve references to objects by path.
using SceneLinks = std::vector<std::function<void()>>;

// Where a component's settings sit on its object in the file.
enum class FormatPlacement {
    Keyed,  // under the format's name, at most one per object: "rect": {...}
    Listed, // an entry of the object's "components" list named by its "type"; the list keeps their order
};

// What a format's write step knows of the component it writes, and how it refuses state the file cannot
// hold.
class ComponentWriting {
public:
    // `source`: the settings the component was read from, or nullptr when they are not known.
    ComponentWriting(const Scene& scene, std::string objectPath, const nlohmann::json* source)
        : scene_(scene), objectPath_(std::move(objectPath)), source_(source) {}

    const Scene& GetScene() const { return scene_; }
    const std::string& ObjectPath() const { return objectPath_; }
    // The string `key` of the settings the component was read from, when they are known and hold one.
    const nlohmann::json* SourceString(const char* key) const;
    // Throws the SceneFileError for state of this object that the format cannot hold, e.g.
    // Unwritable("a camera with other clip planes").
    [[noreturn]] void Unwritable(const std::string& what) const;

private:
    const Scene& scene_;
    std::string objectPath_;
    const nlohmann::json* source_;
};

struct ComponentFormat {
    // Adds the component to `object`, set up from `settings`.
    using Read = std::function<void(const SceneFields& settings, SceneObject& object, SceneLinks& links)>;
    // The settings of `component`, without the "type" of a listed one; nullopt when `component` is of
    // another type.
    using Write = std::function<std::optional<nlohmann::json>(const Component& component,
                                                              const ComponentWriting& writing)>;

    std::string name;
    FormatPlacement placement;
    Read read;
    Write write;
};

// The format of components of type T (and of types derived from it). `read(settings, T&)`, or
// `read(settings, T&, links)`, sets up a T just added to its object; `write(const T&, writing)` gives
// its settings.
template <class T, class ReadT, class WriteT>
ComponentFormat FormatOf(std::string name, FormatPlacement placement, ReadT read, WriteT write) {
    return {std::move(name), placement,
            [read](const SceneFields& settings, SceneObject& object, SceneLinks& links) {
                T& component = object.AddComponent<T>();
                if constexpr (std::is_invocable_v<ReadT, const SceneFields&, T&, SceneLinks&>) {
                    read(settings, component, links);
                } else {
                    read(settings, component);
                }
            },
            [write](const Component& component,
                    const ComponentWriting& writing) -> std::optional<nlohmann::json> {
                const auto* typed = dynamic_cast<const T*>(&component);
                return typed ? std::optional<nlohmann::json>(write(*typed, writing)) : std::nullopt;
            }};
}

// The format of a component that the file names and whose settings it does not hold.
template <class T> ComponentFormat FormatWithoutSettings(std::string name, FormatPlacement placement) {
    return FormatOf<T>(
        std::move(name), placement, [](const SceneFields&, T&) {},
        [](const T&, const ComponentWriting&) { return nlohmann::json::object(); });
}

// The formats a scene file may use, in the order the reader creates keyed components (before the listed
// ones, which follow the file's list).
class ComponentFormats {
public:
    // Registers `format`; its name must be new.
    void Add(ComponentFormat format);

    const std::vector<ComponentFormat>& All() const { return formats_; }
    // The format named `name` with that placement, or nullptr.
    const ComponentFormat* Find(std::string_view name, FormatPlacement placement) const;

private:
    std::vector<ComponentFormat> formats_;
};

} // namespace engine
