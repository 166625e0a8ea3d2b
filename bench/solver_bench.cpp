// The solver's kernel per state with each of its ideas on and off, and the exact advice per query with
// the table mapped, with the resident memory the mapping adds. Run from the release tree; the advice
// benchmarks read the table from the cache folder (solving it there first when it is missing).
#include "rules/GameState.h"
#include "solver/ExactAdvisor.h"
#include "solver/Solver.h"
#include "solver/SolverCategories.h"
#include "solver/StateSpace.h"
#include "solver/TurnKernel.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <thread>

namespace {

using namespace SixDiceGame;
using namespace SixDiceGame::Solver;

// Successor values as a real mid-game state has them: half the rows open, upper rows worth more the
// more dice they take.
std::array<LaneValues, OPTION_COUNT> SampleSuccessors() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> worth(300.0F, 500.0F);
    std::array<LaneValues, OPTION_COUNT> successor{};
    for (int lane = 0; lane < LANES; ++lane) {
        for (int option = 0; option < OPTION_COUNT; ++option) {
            const bool open = option % 2 == 0 || option < UPPER_OPTIONS;
            const float count = static_cast<float>(option < UPPER_OPTIONS ? option % 7 : 0);
            successor[static_cast<std::size_t>(option)].lane[static_cast<std::size_t>(lane)] =
                open ? worth(random) * 0.01F + 400.0F + count : -std::numeric_limits<float>::infinity();
        }
    }
    return successor;
}

KernelIdeas IdeasOf(std::int64_t arg) {
    return {(arg & 1) == 0, (arg & 2) == 0};
}

void LabelIdeas(benchmark::State& state, const KernelIdeas& ideas) {
    state.SetLabel(std::string(ideas.skipZeros ? "zero-skip" : "every-category") + "," +
                   (ideas.runningMax ? "running-max" : "scan"));
}

// Arg: bit 0 turns zero-skipping off, bit 1 the running maximum.
void BM_KernelLanes(benchmark::State& state) {
    const auto successor = SampleSuccessors();
    const KernelIdeas ideas = IdeasOf(state.range(0));
    LaneValues out;
    for (auto _ : state) {
        TurnStartValues(successor, out, ideas);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * LANES);
    state.counters["us_per_state"] = benchmark::Counter(
        static_cast<double>(state.iterations() * LANES),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    LabelIdeas(state, ideas);
}
BENCHMARK(BM_KernelLanes)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One state per call: what the lanes save.
void BM_KernelOneState(benchmark::State& state) {
    const auto lanes = SampleSuccessors();
    std::array<float, OPTION_COUNT> successor{};
    for (int option = 0; option < OPTION_COUNT; ++option) {
        successor[static_cast<std::size_t>(option)] = lanes[static_cast<std::size_t>(option)].lane[0];
    }
    const KernelIdeas ideas = IdeasOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(TurnStartValue(successor, ideas));
    }
    state.SetItemsProcessed(state.iterations());
    LabelIdeas(state, ideas);
}
BENCHMARK(BM_KernelOneState)->Arg(0)->Unit(benchmark::kMicrosecond);

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// Mid-game moments: a random half of the rows filled with plausible scores, a random hand.
std::vector<GameState> SampleMoments(int count) {
    std::mt19937 random(11);
    std::vector<GameState> moments;
    for (int i = 0; i < count; ++i) {
        GameState state;
        for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
            if (random() % 2 == 0) {
                const int score =
                    index < UPPER_CATEGORIES ? (index + 1) * static_cast<int>(random() % 5) : 20;
                state.scoreSheet.SetScore(CategoryOfIndex(index), score);
            }
        }
        state.scoreSheet.SettleBonus();
        if (state.scoreSheet.IsComplete()) {
            continue;
        }
        for (int die = 0; die < 6; ++die) {
            state.lastDiceValues.push_back(static_cast<int>(random() % 6) + 1);
        }
        state.rolls.currentRollCount = 1 + static_cast<int>(random() % 2);
        state.rolls.hasRolled = true;
        moments.push_back(state);
    }
    return moments;
}

// The resident memory the table adds: measured from after the moments and the solver's own small
// tables exist, so only the mapping and the pages queries read count.
void BM_ExactAdvice(benchmark::State& state) {
    const std::vector<GameState> moments = SampleMoments(1000);
    StateSpace::Get();
    DiceMultisets::Get();
    const double before = ResidentMegabytes();
    SolveRequest request;
    request.threads = static_cast<int>(std::thread::hardware_concurrency());
    ReadyTable ready = LoadOrSolve(SolvedTable::DefaultPath(), request);
    if (!ready.table) {
        state.SkipWithError(("no table: " + ready.problem).c_str());
        return;
    }
    const ExactAdvisor advisor(std::move(*ready.table));
    const double mapped = ResidentMegabytes();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(advisor.Advise(moments[next]));
        next = (next + 1) % moments.size();
    }
    state.counters["rss_mapped_MB"] = mapped - before;
    state.counters["rss_after_queries_MB"] = ResidentMegabytes() - before;
    state.counters["queries_seen"] = static_cast<double>(
        std::min(state.iterations(), static_cast<benchmark::IterationCount>(moments.size())));
}
BENCHMARK(BM_ExactAdvice)->Unit(benchmark::kMicrosecond);

} // namespace
