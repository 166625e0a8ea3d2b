// The headless backend: event hand-over and a drawing pass that only counts frames.
#include "platform/headless/HeadlessBackend.h"

#include "engine/services/DataFolder.h"

namespace engine::headless {

HeadlessBackend::HeadlessBackend(HeadlessBackendOptions options)
    : screenSize_(options.screenSize),
      dataFolder_(options.dataFolder.empty() ? DefaultDataFolder() : std::move(options.dataFolder)) {}

void HeadlessBackend::PollInput(std::vector<PointerEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// Nothing is shown, so nothing is walked: a scene walk per frame was most of a headless game's time.
void HeadlessBackend::Draw(Engine&) {
    ++drawnFrames_;
}

} // namespace engine::headless
