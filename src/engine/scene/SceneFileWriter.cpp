// The scene file format written back: one JSON object per scene object, keyed components as its fields,
// listed ones in its "components" list.
#include "engine/scene/SceneFileWriter.h"

#include "engine/core/Quaternion.h"
#include "engine/scene/SceneValues.h"
#include "engine/services/files/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <typeinfo>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// The described object that the index-th built object came from: objects keep their order when built.
const json* Counterpart(const json* list, std::size_t index, const std::string& name) {
    // The same index is not enough, since a tool may have added, removed or reordered objects: the
    // name must match too, or the object is written as if it had no source. With a source list of
    // A, B and a new object put in front, A now sits at index 1, meets the name B and gets
    // nullptr. An element without a "name" counts as named "".
    return list && list->is_array() && index < list->size() && (*list)[index].value("name", "") == name
               ? &(*list)[index]
               : nullptr;
}

// The settings the source node gave the keyed component `key`, when it gave them.
const json* SourceSettings(const json* source, const std::string& key) {
    return source && source->contains(key) ? &(*source)[key] : nullptr;
}

// Turns one scene object, and through recursion everything below it, into JSON, walking the source
// description in step with the scene. It holds references only, so the scene and the formats must
// outlive it; Describe creates one for each call.
class Writer {
public:
    Writer(const Scene& scene, const ComponentFormats& formats) : scene_(scene), formats_(formats) {}

    json Object(const SceneObject& object, const json* source) const;

private:
    void Transform(const SceneObject& object, const json* source, json& node) const;
    void WriteComponent(const engine::Component& component, const json* source, const std::string& path,
                        json& node) const;

    const Scene& scene_;
    const ComponentFormats& formats_;
};

// Writes only what differs from position zero, no rotation and scale one, so an untouched
// transform adds no field to the node. Rotation is the exception: it may be copied from the source
// even when it is zero.
void Writer::Transform(const SceneObject& object, const json* source, json& node) const {
    if (object.LocalPosition() != Vec3{}) {
        node["position"] = NumberList(object.LocalPosition());
    }
    const Quaternion rotation = object.LocalRotation();
    const json* sourceRotation = source && source->contains("rotation") ? &(*source)["rotation"] : nullptr;
    const auto sourceEuler =
        sourceRotation ? sourceRotation->get<std::vector<float>>() : std::vector<float>{};
    // Different angles can describe the same rotation, so converting the quaternion back could
    // change numbers nobody edited: a source of [0, 270, 0] might return as other angles. The
    // source list is therefore converted the same way and compared, and copied unchanged when it
    // gives the current rotation. This test comes before the one for no rotation, so a source of
    // [0, 0, 0] is kept as well.
    if (sourceEuler.size() == 3 &&
        Quaternion::FromEuler({sourceEuler[0], sourceEuler[1], sourceEuler[2]}) == rotation) {
        node["rotation"] = *sourceRotation;
    } else if (rotation != Quaternion::FromEuler({})) {
        node["rotation"] = NumberList(rotation.ToEuler());
    }
    if (object.LocalScale() != Vec3{1.0f, 1.0f, 1.0f}) {
        node["scale"] = NumberList(object.LocalScale());
    }
}

json Writer::Object(const SceneObject& object, const json* source) const {
    // Worked out once per object, because each component's ComponentWriting takes it.
    const std::string path = ScenePathOf(object);
    json node{{"name", object.Name()}};
    if (!object.ActiveSelf()) {
        node["active"] = false;
    }
    Transform(object, source, node);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        WriteComponent(object.ComponentAt(i), source, path, node);
    }
    const json* sourceChildren = source && source->contains("children") ? &(*source)["children"] : nullptr;
    json children = json::array();
    // The index counts children awaiting destruction too, although they are not written, because
    // it also finds the source node. If child 0 is being destroyed, child 1 must still be compared
    // with source child 1.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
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

// Offers the component to the formats in turn; an empty result means the format does not handle
// it, and the first one that returns settings ends the search. Falling out of the loop therefore
// means that no registered format took the component.
void Writer::WriteComponent(const engine::Component& component, const json* source, const std::string& path,
                            json& node) const {
    for (const ComponentFormat& format : formats_.All()) {
        const bool keyed = format.placement == FormatPlacement::Keyed;
        // Source settings are looked up by key, which only keyed formats have in the node; a
        // listed component gets none.
        const ComponentWriting writing(scene_, path, keyed ? SourceSettings(source, format.name) : nullptr);
        std::optional<json> settings = format.write(component, writing);
        if (!settings) {
            continue;
        }
        if (!keyed) {
            (*settings)["type"] = format.name;
            // The first listed component creates the list: the missing field starts as null, and
            // push_back turns null into an array.
            node["components"].push_back(std::move(*settings));
        } else if (node.contains(format.name)) {
            // A node has one field per key, so a second component of the same format would
            // overwrite the first. The check also stops a format whose name equals a field already
            // written, such as "name" or "position".
            writing.Unwritable("a second '" + format.name + "' component");
        } else {
            node[format.name] = std::move(*settings);
        }
        return;
    }
    ComponentWriting(scene_, path, nullptr)
        .Unwritable(std::string("a component of type ") + typeid(component).name());
}

} // namespace

// Pairs top-level objects with the source's "objects" list and lets Writer handle each tree. The
// pointers handed down point into `loadedFrom`, so it must stay unchanged during the call. Unlike
// "children", "objects" is written even when it is empty.
json SceneFileWriter::Describe(const Scene& scene, const json* loadedFrom) const {
    const json* sourceObjects =
        loadedFrom && loadedFrom->contains("objects") ? &(*loadedFrom)["objects"] : nullptr;
    const Writer writer(scene, formats_);
    json objects = json::array();
    std::size_t index = 0;
    for (const SceneObject* object : scene.TopLevelObjects()) {
        if (object->IsDestroyRequested()) {
            // Skipped objects still advance the index, or each later object would be compared with
            // the wrong source entry.
            ++index;
            continue;
        }
        objects.push_back(writer.Object(*object, Counterpart(sourceObjects, index, object->Name())));
        ++index;
    }
    return json{{"name", scene.Name()}, {"objects", std::move(objects)}};
}

void SceneFileWriter::WriteFile(const std::filesystem::path& file, const json& description) {
    // The whole text is built before the file is touched, so an exception from dump, as for a
    // string that is not valid UTF-8, leaves the disk as it was. The argument 1 indents by one
    // space per level.
    const std::string failure = WriteFileAtomically(file, description.dump(1) + "\n");
    if (!failure.empty()) {
        throw SceneFileError("cannot save the scene file " + file.string() + ": " + failure);
    }
}

} // namespace engine
