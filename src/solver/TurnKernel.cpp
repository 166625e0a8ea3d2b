// The solver's kernel in GCC vector lanes, compiled for AVX-512, AVX2 and the baseline instruction set;
// the loader picks the widest the processor has.
#include "solver/TurnKernel.h"

#include <cstring>

// The vector helpers are always inlined into each clone, so no vector ever crosses a call whose ABI the
// instruction set could change.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "solver/detail/TurnSteps.h"

namespace SixDiceGame::Solver {
namespace {

using Vector = float __attribute__((vector_size(sizeof(float) * LANES)));

template <class V, bool skipZeros, bool running>
[[gnu::always_inline]] inline V StartValue(const V* successor) {
    const DiceMultisets& dice = DiceMultisets::Get();
    alignas(64) V keep[KEEP_COUNT];
    alignas(64) V best[KEEP_COUNT];
    detail::EntryValues<V, skipZeros>(dice, successor, 1.0F, keep + FIRST_HAND);
    for (int roll = 1; roll < ROLLS_PER_TURN; ++roll) {
        detail::AddRoll<V, running>(dice, keep, best);
    }
    // The first roll keeps nothing: the hands weighed by their chances, in eight partial sums (as exact as
    // the averages of a full level, at a sixth of the work).
    V sums[8] = {};
    for (int hand = 0; hand < HAND_COUNT; ++hand) {
        sums[hand % 8] += keep[FIRST_HAND + hand] * dice.HandChance(hand);
    }
    return ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
}

template <class V> [[gnu::always_inline]] inline V StartValueWith(KernelIdeas ideas, const V* successor) {
    if (ideas.skipZeros) {
        return ideas.runningMax ? StartValue<V, true, true>(successor)
                                : StartValue<V, true, false>(successor);
    }
    return ideas.runningMax ? StartValue<V, false, true>(successor) : StartValue<V, false, false>(successor);
}

} // namespace

[[gnu::target_clones("avx512f", "avx2", "default")]] void
TurnStartValues(std::span<const LaneValues, OPTION_COUNT> successor, LaneValues& out, KernelIdeas ideas) {
    alignas(64) Vector lanes[OPTION_COUNT];
    static_assert(sizeof(Vector) == sizeof(LaneValues));
    std::memcpy(lanes, successor.data(), sizeof(lanes));
    const Vector value = StartValueWith(ideas, lanes);
    std::memcpy(out.lane.data(), &value, sizeof(value));
}

[[gnu::target_clones("avx2", "default")]] float TurnStartValue(std::span<const float, OPTION_COUNT> successor,
                                                               KernelIdeas ideas) {
    return StartValueWith(ideas, successor.data());
}

} // namespace SixDiceGame::Solver
