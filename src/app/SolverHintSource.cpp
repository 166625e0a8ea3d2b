// Loading or solving the table in the background, and handing the hint the advisor that fits the moment.
#include "app/SolverHintSource.h"

#include "solver/Solver.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace SixDiceApp {
namespace {

// The nicest priority: the solve takes only what the game and everything else leave.
constexpr int LOW_PRIORITY = 19;

} // namespace

int SolverHintSource::DefaultThreads() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

SolverHintSource::SolverHintSource(Settings settings)
    : worker_([this, settings = std::move(settings)](std::stop_token stop) { Prepare(stop, settings); }) {}

void SolverHintSource::Prepare(std::stop_token stop, Settings settings) {
    // On Linux a thread's nice value is its own, and the threads it starts take it on.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), LOW_PRIORITY);
    SixDiceGame::Solver::SolveRequest request;
    request.threads = settings.threads;
    request.lowestLayer = settings.lowestLayer;
    request.stop = stop;
    request.progress = [this](double share) {
        progress_.store(share);
        solving_.store(true);
    };
    SixDiceGame::Solver::ReadyTable ready = SixDiceGame::Solver::LoadOrSolve(settings.tableFile, request);
    problem_ = ready.problem;
    if (ready.table) {
        exact_ = std::make_unique<SixDiceGame::Solver::ExactAdvisor>(std::move(*ready.table));
        current_.store(exact_.get());
    }
    working_.store(false);
}

const SixDiceGame::Advisor& SolverHintSource::CurrentAdvisor() {
    return *current_.load();
}

std::optional<double> SolverHintSource::SolveProgress() const {
    return working_.load() && solving_.load() ? std::optional(progress_.load()) : std::nullopt;
}

std::string SolverHintSource::Problem() const {
    return working_.load() ? std::string() : problem_;
}

} // namespace SixDiceApp
