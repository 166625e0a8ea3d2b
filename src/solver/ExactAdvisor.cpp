// Reads the table for each entry's successor and hands the turn to the shared ranking.
#include "solver/ExactAdvisor.h"

#include "solver/StateSpace.h"
#include "solver/TurnAdvice.h"

#include <algorithm>

namespace SixDiceGame::Solver {

double ExactAdvisor::Future(int upperMask, int upperSubtotal, std::uint32_t lowerMask, bool* nearest) const {
    const StateSpace& space = StateSpace::Get();
    int subtotal = std::min(upperSubtotal, 63);
    int upperClass = space.ClassOf(upperMask, subtotal);
    // Subtotal 0 is reachable with any rows filled, so this ends.
    while (upperClass < 0) {
        upperClass = space.ClassOf(upperMask, --subtotal);
        if (nearest != nullptr) {
            *nearest = true;
        }
    }
    return table_.Value(space.TableIndex(upperClass, StateSpace::LowerCode(lowerMask)));
}

Advice ExactAdvisor::Advise(const GameState& state) const {
    bool nearest = false;
    Advice advice = AdviseTurn(state, [&](int upperMask, int subtotal, std::uint32_t lowerMask) {
        return Future(upperMask, subtotal, lowerMask, &nearest);
    });
    advice.exact = !nearest;
    table_.ReleasePages();
    return advice;
}

} // namespace SixDiceGame::Solver
