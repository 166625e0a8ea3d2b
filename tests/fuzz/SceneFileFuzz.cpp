// Fuzz target: a scene file's text, parsed and built into a fresh headless game with the game's own
// components, then run for a few frames with a tap in the middle of the screen. A broken file may only
// be a SceneFileError, and one that fails to build leaves no object behind.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "game/scene/GameSceneFile.h"
#include "game/scene/SceneFileReader.h"
#include "platform/headless/HeadlessRunner.h"

#include <nlohmann/json.hpp>

#include <string_view>

using namespace SixDiceGame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json description;
    try {
        description = SceneFileReader::Parse({reinterpret_cast<const char*>(data), size}, "fuzz");
    } catch (const SceneFileError&) {
        return 0;
    }
    engine::headless::HeadlessRunner runner(
        {.dataFolder = fuzz::FreshScratchFolder(), .assetsFolder = SIXDICE_ASSETS_DIR});
    try {
        runner.GetEngine().LoadScene("Fuzz",
                                     [&](engine::Scene& scene) { BuildGameSceneFrom(scene, description); });
    } catch (const SceneFileError&) {
        fuzz::Expect(runner.GetScene().TopLevelObjects().empty(),
                     "a scene that fails to build leaves nothing");
        return 0;
    }
    runner.Step();
    runner.Tap(runner.Backend().ScreenSize() * 0.5f);
    return 0;
}
