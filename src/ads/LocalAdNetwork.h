// The embedded local ad network behind the SDK contract, the default on every machine: it starts on a
// worker thread, answers loads on the main thread after a short delay, and shows its "video" as a
// full-screen overlay with a countdown and a close button. Its behaviour comes from AdSettings.
#pragma once

#include "ads/AdSdk.h"
#include "ads/AdSettings.h"

#include <memory>

namespace engine {
class Engine;
}

namespace SixDiceGame::Ads {

std::shared_ptr<AdSdk> MakeLocalAdNetwork(engine::Engine& engine, const AdSettings& settings);

} // namespace SixDiceGame::Ads
