// Nothing counts after this turn: every sheet an entry leaves is worth 0 more.
#include "solver/TurnEstimateAdvisor.h"

#include "solver/TurnAdvice.h"

namespace SixDiceGame::Solver {

Advice TurnEstimateAdvisor::Advise(const GameState& state) const {
    Advice advice = AdviseTurn(state, [](int, int, std::uint32_t) { return 0.0; });
    advice.exact = false;
    return advice;
}

} // namespace SixDiceGame::Solver
