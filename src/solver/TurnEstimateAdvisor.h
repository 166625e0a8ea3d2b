// The advisor until the table is ready: keeps and entries valued by this turn's points alone (the bonus
// an entry settles included), so exact is always false.
#pragma once

#include "solver/Advisor.h"

namespace SixDiceGame::Solver {

class TurnEstimateAdvisor final : public Advisor {
public:
    Advice Advise(const GameState& state) const override;
};

} // namespace SixDiceGame::Solver
