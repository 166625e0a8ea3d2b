// Finding the pictures of every image on every canvas, and the size each will be drawn at.
#include "platform/sdl2/PicturesAhead.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl2/ScreenMapping.h"
#include "platform/sdl2/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// A hidden object has not been laid out, so its size comes from its anchors and its parents' sizes.
Vec2 ReferenceSize(const SceneObject& object, const SceneObject& canvas, Vec2 reference) {
    const auto* rect = object.GetComponent<RectTransform>();
    const SceneObject* parent = object.Parent();
    if (&object == &canvas || !rect || !parent) {
        return reference;
    }
    return Vec2::Scale(ReferenceSize(*parent, canvas, reference), rect->anchorMax - rect->anchorMin) +
           rect->sizeDelta;
}

} // namespace

std::vector<std::filesystem::path> PicturesAhead(const Scene& scene, Vec2 screenSize,
                                                 TextureCache& pictures) {
    std::vector<std::filesystem::path> files;
    for (const Canvas* canvas : scene.FindAll<Canvas>(true)) {
        const float scale = Letterbox{canvas->referenceResolution, screenSize}.Scale();
        for (const Image* image : canvas->Owner().GetComponentsInChildren<Image>(true)) {
            if (!image->picture) {
                continue;
            }
            if (!image->border.IsEmpty()) {
                files.push_back(image->picture->file);
                continue;
            }
            const Vec2 size =
                ReferenceSize(image->Owner(), canvas->Owner(), canvas->referenceResolution) * scale;
            files.push_back(pictures.FileFor(*image->picture, static_cast<int>(std::lround(size.x)),
                                             static_cast<int>(std::lround(size.y))));
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

} // namespace engine::sdl2
