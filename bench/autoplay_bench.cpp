// Whole auto-played games headless on the real scene: games per second, with and without the pauses
// between the auto-player's steps (simulated time, so the pauses cost frames, not waiting), at the
// window's frame step and at the balancing report's coarse one; and the report's own way, games of the
// coarse step on every core.
#include "app/AssetsFolder.h"
#include "app/AutoPlayRun.h"
#include "game/scene/GameSceneFile.h"

#include <benchmark/benchmark.h>

namespace {

// range(0): the step delay in tenths of a second; range(1): 1 for the report's coarse frame step.
void BM_AutoPlayGame(benchmark::State& state) {
    SixDiceApp::AutoPlaySettings settings;
    settings.frameSeconds =
        state.range(1) != 0 ? SixDiceApp::COARSE_FRAME_SECONDS : SixDiceApp::FINE_FRAME_SECONDS;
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
// Step delay 0 (as fast as the rules allow) and the default 0.5, each at the fine and the coarse step.
BENCHMARK(BM_AutoPlayGame)->ArgsProduct({{0, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_BalancingGamesOnEveryCore(benchmark::State& state) {
    SixDiceApp::AutoPlaySettings settings;
    settings.assetsFolder = SixDiceApp::FindAssetsFolder();
    settings.sceneFile = settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE;
    settings.stepDelay = 0.0f;
    settings.frameSeconds = SixDiceApp::COARSE_FRAME_SECONDS;
    const auto games = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        const std::vector<SixDiceApp::PlayedGame> played = SixDiceApp::PlayGamesOnEveryCore(settings, games);
        for (const SixDiceApp::PlayedGame& game : played) {
            if (game.error || !game.outcome.finished) {
                state.SkipWithError("a game did not finish");
            }
        }
        settings.seed += static_cast<std::uint32_t>(games);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0)); // games per second of wall time
}
BENCHMARK(BM_BalancingGamesOnEveryCore)->Arg(512)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
