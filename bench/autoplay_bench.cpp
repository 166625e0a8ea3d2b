// Whole auto-played games headless on the real scene: games per second, with and without the pauses
// between the auto-player's steps (simulated time, so the pauses cost frames, not waiting).
#include "app/AssetsFolder.h"
#include "app/AutoPlayRun.h"
#include "game/scene/GameSceneFile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AutoPlayGame(benchmark::State& state) {
    SixDiceApp::AutoPlaySettings settings;
    settings.assetsFolder = SixDiceApp::FindAssetsFolder();
    settings.sceneFile = settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE;
    settings.stepDelay = static_cast<float>(state.range(0)) / 10.0f;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        settings.seed = seed++;
        const SixDiceApp::AutoPlayOutcome outcome = SixDiceApp::PlayOneGame(settings);
        if (!outcome.finished) {
            state.SkipWithError(outcome.failure.c_str());
            break;
        }
        benchmark::DoNotOptimize(outcome.sheet.GetTotalScore());
    }
    state.SetItemsProcessed(state.iterations()); // items per second: games per second
}
// Step delay in tenths of a second: 0 (as fast as the rules allow) and the default 0.5.
BENCHMARK(BM_AutoPlayGame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
