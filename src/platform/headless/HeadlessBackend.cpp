// The headless backend: event hand-over and a drawing pass that only counts.
#include "platform/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/world/MeshRenderer.h"

namespace engine::headless {

HeadlessBackend::HeadlessBackend(HeadlessBackendOptions options)
    : screenSize_(options.screenSize),
      dataFolder_(options.dataFolder.empty() ? DefaultDataFolder() : std::move(options.dataFolder)) {}

void HeadlessBackend::PollInput(std::vector<PointerEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::Draw(Engine& engine) {
    ++drawnFrames_;
    lastGraphics_ = 0;
    lastMeshes_ = 0;
    engine.GetScene().VisitUntil(
        [&](const SceneObject& object) {
            if (const auto* canvas = object.GetComponent<Canvas>()) {
                canvas->VisitGraphics([&](const Graphic&, const RectTransform&) { ++lastGraphics_; });
            }
            lastMeshes_ += object.GetComponent<MeshRenderer>() ? 1U : 0U;
            return false;
        },
        false);
}

} // namespace engine::headless
