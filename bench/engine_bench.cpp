// Cost of one steady frame of a 150-object scene with six running routines, and its heap allocations.
#include "AllocationCounter.h"
#include "DemoScene.h"
#include "platform/headless/HeadlessRunner.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A data folder of the benchmark's own (the engine makes it), removed afterwards: the player's stays
// untouched.
struct BenchDataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sixdice-engine-bench-" + std::to_string(::getpid()));
    ~BenchDataFolder() { std::filesystem::remove_all(path); }
};

void SteadyFrame(benchmark::State& state) {
    const BenchDataFolder data;
    engine::headless::HeadlessRunner runner({.dataFolder = data.path});
    runner.GetEngine().LoadScene("Demo", [&](engine::Scene& scene) {
        demo::BuildDemoScene(scene);
        demo::AddBusyLoad(scene, static_cast<int>(state.range(0)));
    });
    runner.RunFor(1.5);
    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    for (auto _ : state) {
        runner.Step();
    }
    testutil::CountAllocations(false);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(testutil::AllocationCount() - before) / frames;
    state.counters["objects"] = demo::CountObjects(runner.GetScene());
    state.counters["routines"] = static_cast<double>(runner.GetEngine().Routines().RunningCount());
}
BENCHMARK(SteadyFrame)->Arg(150)->Unit(benchmark::kMicrosecond);

} // namespace
