// The advice for one moment of a turn, from what each entry leads to: the advisors differ only in how
// they value the sheet an entry leaves.
#pragma once

#include "solver/Advisor.h"

#include <cstdint>
#include <functional>

namespace SixDiceGame::Solver {

// The expected points still to come from a sheet: its filled upper rows (bit 0 = Ones), its upper
// subtotal, its filled lower rows (bit 0 = ThreeOfAKind … bit 14 = Stew).
using FutureValue = std::function<double(int upperMask, int upperSubtotal, std::uint32_t lowerMask)>;

Advice AdviseTurn(const GameState& state, const FutureValue& future);

} // namespace SixDiceGame::Solver
