// Registers the ad manager beside the engine's and the game's components: the ads library knows the
// engine's format registry, never the game.
#include "ads/AdComponentFormat.h"

#include "ads/PangleAdManager.h"

namespace SixDiceGame::Ads {

void AddAdComponentFormat(engine::ComponentFormats& formats) {
    formats.Add(
        engine::FormatWithoutSettings<PangleAdManager>("PangleAdManager", engine::FormatPlacement::Listed));
}

} // namespace SixDiceGame::Ads
