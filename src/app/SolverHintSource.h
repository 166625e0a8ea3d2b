// The hint's advice in the game window: the solved table from the cache, loaded, or on a first start
// solved there on threads of low priority while the game goes on, with the one-turn estimate answering
// until it is ready.
#pragma once

#include "game/HintSource.h"
#include "solver/ExactAdvisor.h"
#include "solver/TurnEstimateAdvisor.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace SixDiceApp {

class SolverHintSource final : public SixDiceGame::HintSource {
public:
    struct Settings {
        std::filesystem::path tableFile = SixDiceGame::Solver::SolvedTable::DefaultPath();
        int threads = DefaultThreads();
        int lowestLayer = 0; // more than 0: an end-game table only (tests)
    };
    // All cores but one, which the game keeps.
    static int DefaultThreads();

    // Starts loading or solving at once, on a thread of its own.
    explicit SolverHintSource(Settings settings);
    // Asks a solve in progress to stop, and waits until it has (the worker's own destructor).
    ~SolverHintSource() override = default;
    SolverHintSource(const SolverHintSource&) = delete;
    SolverHintSource& operator=(const SolverHintSource&) = delete;

    const SixDiceGame::Advisor& CurrentAdvisor() override;
    std::optional<double> SolveProgress() const override;
    // Once the work is over: whether the exact advisor answers, and why not when it does not.
    bool IsExact() const { return current_.load() != &estimate_; }
    bool IsWorking() const { return working_.load(); }
    std::string Problem() const;

private:
    void Prepare(std::stop_token stop, Settings settings);

    SixDiceGame::Solver::TurnEstimateAdvisor estimate_;
    std::unique_ptr<SixDiceGame::Solver::ExactAdvisor> exact_; // written once, before current_ points at it
    std::atomic<const SixDiceGame::Advisor*> current_{&estimate_};
    std::atomic<bool> working_{true};
    std::atomic<bool> solving_{false}; // a solve has begun: no table fitted
    std::atomic<double> progress_{0.0};
    std::string problem_; // written before working_ turns false
    std::jthread worker_; // last: stopped and joined before the members it uses go
};

} // namespace SixDiceApp
