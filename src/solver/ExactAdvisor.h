// The advisor over a solved table: every keep and entry valued by the expected final total under optimal
// play from there on (a waiting double counted on this entry only, an extra roll as one more roll).
#pragma once

#include "solver/Advisor.h"
#include "solver/SolvedTable.h"

namespace SixDiceGame::Solver {

class ExactAdvisor final : public Advisor {
public:
    explicit ExactAdvisor(SolvedTable table) : table_(std::move(table)) {}
    // exact is false only on a sheet no game without a double reaches (an upper subtotal off the table):
    // its values are read at the nearest lower subtotal the table holds. The table's pages a query read
    // (some 45 faults, each mapping up to 16 cached pages around it) are let go again before it returns:
    // that costs a few microseconds and keeps the game's resident memory where it was.
    Advice Advise(const GameState& state) const override;
    // The expected points still to come from a turn start (arguments as for FutureValue).
    double Future(int upperMask, int upperSubtotal, std::uint32_t lowerMask, bool* nearest = nullptr) const;
    const SolvedTable& Table() const { return table_; }

private:
    SolvedTable table_;
};

} // namespace SixDiceGame::Solver
