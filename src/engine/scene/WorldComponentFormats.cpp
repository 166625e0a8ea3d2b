// The 3D world's components in the scene file: camera, mesh renderer and box collider.
#include "engine/core/Engine.h"
#include "engine/scene/EngineComponentFormats.h"
#include "engine/scene/SceneValues.h"
#include "engine/services/Resources.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"

#include <memory>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

constexpr NumberRange FIELDS_OF_VIEW{1, 179};

ComponentFormat CameraFormat() {
    return FormatOf<Camera>(
        "camera", FormatPlacement::Keyed,
        [](const SceneFields& fields, Camera& camera) {
            // An absent field gives 60, whatever the component held before. The writer puts the
            // field in every time.
            camera.fieldOfView = fields.Number("fieldOfView", 60.0f, FIELDS_OF_VIEW);
        },
        [](const Camera& camera, const ComponentWriting& writing) {
            // Compares with a newly made camera instead of fixed numbers, so the check follows the
            // class when its defaults change. The three values have no field in the file and can
            // be kept only while they are the defaults.
            const Camera defaults;
            if (camera.nearClip != defaults.nearClip || camera.farClip != defaults.farClip ||
                camera.isMain != defaults.isMain) {
                writing.Unwritable("a camera with other clip planes or not the main one");
            }
            return json{{"fieldOfView", TidyNumber(camera.fieldOfView)}};
        });
}

void ReadMeshRenderer(const SceneFields& fields, MeshRenderer& renderer) {
    renderer.mesh = fields.String("mesh", renderer.mesh);
    // A missing or empty name skips the loading, so the renderer keeps the material it already
    // has.
    if (const auto material = fields.String("material", ""); !material.empty()) {
        renderer.SetMaterial(renderer.GetEngine().GetResources().LoadMaterial(material));
    }
}

// For "Materials/Dice/Red" the last slash is at 14, so the text from 15 on, "Red", is returned.
// Without a slash rfind gives npos, and adding 1 wraps to 0, which returns the whole name.
std::string LastName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The material is written as the file named it: a material's own name is only the last part of its path.
json WriteMeshRenderer(const MeshRenderer& renderer, const ComponentWriting& writing) {
    json settings{{"mesh", renderer.mesh}};
    const std::shared_ptr<Material> material = renderer.GetMaterial();
    const json* named = writing.SourceString("material");
    // The file has a single "material" field, so further materials would have nowhere to go.
    if (renderer.GetMaterials().size() > 1) {
        writing.Unwritable("a renderer with several materials");
    }
    // The source's name is kept in two cases: no material is set, as when loading failed, or the
    // one set has the name's last part. A source of "Dice/Red" thus stays "Dice/Red" for a
    // material called "Red". A material that matches no source name is refused, since its full
    // path is unknown here; with neither a name nor a material the field is left out.
    if (named && (!material || material->name == LastName(named->get<std::string>()))) {
        settings["material"] = *named;
    } else if (material) {
        writing.Unwritable("the material '" + material->name +
                           "', which the file it came from does not name,");
    }
    return settings;
}

ComponentFormat BoxColliderFormat() {
    return FormatOf<BoxCollider>(
        "boxCollider", FormatPlacement::Keyed,
        [](const SceneFields& fields, BoxCollider& box) {
            // The centre may be negative, the size may not; an absent field keeps the component's
            // own value. Both are written back every time.
            ReadVec3(fields, "center", box.center);
            ReadVec3(fields, "size", box.size, SIZES);
        },
        [](const BoxCollider& box, const ComponentWriting&) {
            return json{{"center", NumberList(box.center)}, {"size", NumberList(box.size)}};
        });
}

} // namespace

void AddWorldComponentFormats(ComponentFormats& formats) {
    formats.Add(CameraFormat());
    formats.Add(
        FormatOf<MeshRenderer>("meshRenderer", FormatPlacement::Keyed, ReadMeshRenderer, WriteMeshRenderer));
    formats.Add(BoxColliderFormat());
}

} // namespace engine
