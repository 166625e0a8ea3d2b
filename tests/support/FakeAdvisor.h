// An advisor whose answer the test writes, and a hint source over it with the solve's progress the test
// sets: the game's hint, its review and the optimal auto-player are tested against a known advice.
#pragma once

#include "game/HintSource.h"
#include "solver/Advisor.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace testutil {

class FakeAdvisor final : public SixDiceGame::Advisor {
public:
    using Answer = std::function<SixDiceGame::Advice(const SixDiceGame::GameState&)>;

    explicit FakeAdvisor(Answer answer = {}) : answer_(std::move(answer)) {}
    void SetAnswer(Answer answer) { answer_ = std::move(answer); }

    SixDiceGame::Advice Advise(const SixDiceGame::GameState& state) const override {
        asked.push_back(state);
        return answer_ ? answer_(state) : SixDiceGame::Advice{};
    }

    mutable std::vector<SixDiceGame::GameState> asked; // every state it was asked about, in order

private:
    Answer answer_;
};

class FakeHintSource final : public SixDiceGame::HintSource {
public:
    const SixDiceGame::Advisor& CurrentAdvisor() override { return advisor; }
    std::optional<double> SolveProgress() const override { return progress; }

    FakeAdvisor advisor;
    std::optional<double> progress;
};

} // namespace testutil
