// Where the game's hint gets its advice: the app hands in one over the solver's table, which answers with
// the one-turn estimate while the table is still being solved in the background.
#pragma once

#include "solver/Advisor.h"

#include <optional>

namespace SixDiceGame {

class HintSource {
public:
    virtual ~HintSource() = default;

    // The advisor to ask now: the exact one once the table is ready, the estimate until then.
    virtual const Advisor& CurrentAdvisor() = 0;
    // How far the background solve has come, from 0 to 1, while it runs; nothing once the table is ready.
    virtual std::optional<double> SolveProgress() const = 0;
};

} // namespace SixDiceGame
