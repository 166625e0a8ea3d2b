// The real game scene headless: one frame of the title at rest and one while the dice turn, with their
// heap allocations; whole auto-played games per second, with and without the pauses between the
// auto-player's steps (simulated time, so the pauses cost frames, not waiting), at the window's frame
// step and at the balancing report's coarse one; and the report's own way, games of the coarse step on
// every core.
#include "AllocationCounter.h"
#include "app/AssetsFolder.h"
#include "app/AutoPlayRun.h"
#include "app/RewardedVideoWiring.h"
#include "app/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "game/SimpleDiceController.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Simulated seconds the title runs before its frames are timed: every picture and label is made.
constexpr double TITLE_SETTLES = 1.5;

// The game scene at the window's frame step on a data folder of its own, set up as the balancing
// report's games are.
class HeadlessGame {
public:
    HeadlessGame() : runner_(Options(data_.Path())) {
        const std::filesystem::path scene = SixDiceApp::FindAssetsFolder() / SixDiceGame::GAME_SCENE_FILE;
        runner_.GetEngine().LoadScene(
            "Game", [&](engine::Scene& built) { SixDiceGame::BuildGameScene(built, scene); });
        SixDiceApp::HandTheAdManagerToTheGame(runner_.GetEngine());
        runner_.RunFor(TITLE_SETTLES);
    }

    void Step() { runner_.Step(); }
    void Start() {
        Press("MainPanel/Yes");
        runner_.Step();
    }
    // Presses Roll: false when the turn has no roll left.
    bool Roll() {
        Press("GameManager/Six");
        return DiceTurning();
    }
    bool DiceTurning() { return Roller().IsRotating(); }

private:
    static engine::headless::HeadlessRunnerOptions Options(const std::filesystem::path& data) {
        engine::headless::HeadlessRunnerOptions options;
        options.dataFolder = data;
        options.assetsFolder = SixDiceApp::FindAssetsFolder();
        return options;
    }
    engine::SceneObject& Object(const std::string& underCanvas) {
        engine::SceneObject* canvas = runner_.GetScene().Find("Canvas");
        engine::SceneObject* object = canvas ? canvas->FindChild(underCanvas) : nullptr;
        if (!object) {
            throw std::runtime_error("the game scene has no Canvas/" + underCanvas);
        }
        return *object;
    }
    void Press(const std::string& button) { Object(button).GetComponent<engine::Button>()->Press(); }
    SixDiceGame::SimpleDiceController& Roller() {
        return *Object("GameManager").GetComponent<SixDiceGame::SimpleDiceController>();
    }

    SixDiceApp::ScratchFolder data_;
    engine::headless::HeadlessRunner runner_;
};

void ReportAllocationsPerFrame(benchmark::State& state, std::size_t before) {
    state.counters["allocs/frame"] =
        static_cast<double>(testutil::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_TitleFrame(benchmark::State& state) {
    HeadlessGame game;
    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    for (auto _ : state) {
        game.Step();
    }
    testutil::CountAllocations(false);
    ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// Frames of turning dice only: between turns (and for a new game once the three rolls are spent) the
// clock and the allocation count stop.
void BM_DiceTurnFrame(benchmark::State& state) {
    auto game = std::make_unique<HeadlessGame>();
    game->Start();
    game->Roll();
    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    for (auto _ : state) {
        if (!game->DiceTurning()) {
            state.PauseTiming();
            testutil::CountAllocations(false);
            if (!game->Roll()) {
                game = std::make_unique<HeadlessGame>();
                game->Start();
                game->Roll();
            }
            testutil::CountAllocations(true);
            state.ResumeTiming();
        }
        game->Step();
    }
    testutil::CountAllocations(false);
    ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_DiceTurnFrame)->Unit(benchmark::kMicrosecond);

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
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
    // Of wall time (UseRealTime): what the balancing report's games/s line says.
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BalancingGamesOnEveryCore)->Arg(512)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
