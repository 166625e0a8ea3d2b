// The advisor over a solved table: every keep and entry valued by the expected final total under optimal
// play from there on (a waiting double counted on this entry only, an extra roll as one more roll).
#pragma once

#include "solver/Advisor.h"
#include "solver/SolvedTable.h"

#include <atomic>

namespace SixDiceGame::Solver {

class ExactAdvisor final : public Advisor {
public:
    explicit ExactAdvisor(SolvedTable table) : table_(std::move(table)) {}
    // exact is false only on a sheet no game without a double reaches (an upper subtotal off the table):
    // its values are read at the nearest lower subtotal the table holds.
    Advice Advise(const GameState& state) const override;
    // The expected points still to come from a turn start (arguments as for FutureValue).
    double Future(int upperMask, int upperSubtotal, std::uint32_t lowerMask, bool* nearest = nullptr) const;
    const SolvedTable& Table() const { return table_; }

private:
    // A query reads some 45 pages of the table; every this many queries they are let go again, so the
    // game's resident memory stays a few megabytes above what it was before the table was mapped.
    static constexpr unsigned QUERIES_PER_RELEASE = 32;

    SolvedTable table_;
    mutable std::atomic<unsigned> queries_{0};
};

} // namespace SixDiceGame::Solver
