// The within-turn steps, written once for any value type: one double (the advisor) or a vector of float
// lanes (the solver, many states sharing an upper class). Always inlined, so each caller's instruction
// set applies.
#pragma once

#include "solver/DiceMultisets.h"

#include <limits>

namespace SixDiceGame::Solver::detail {

#define SIXDICE_STEP [[gnu::always_inline]] inline

template <class V> SIXDICE_STEP V Splat(float value) {
    return V{} + value;
}

template <class V> SIXDICE_STEP V Max(V a, V b) {
    return a > b ? a : b;
}

inline constexpr float CLOSED = -std::numeric_limits<float>::infinity();

// Each hand's best entry: hands[h] = max over its options of points + the value the entry leads to. With
// `skipZeros` a hand walks only the options where it scores; entering a 0 is the same for every hand.
template <class V, bool skipZeros>
SIXDICE_STEP void EntryValues(const DiceMultisets& dice, const V* successor, float factor, V* hands) {
    V zeroBest = Splat<V>(CLOSED);
    if constexpr (skipZeros) {
        for (int face = 0; face < FACES; ++face) {
            zeroBest = Max(zeroBest, successor[UpperOption(face, 0)]);
        }
        for (int option = UPPER_OPTIONS; option < OPTION_COUNT; ++option) {
            zeroBest = Max(zeroBest, successor[option]);
        }
    }
    for (int hand = 0; hand < HAND_COUNT; ++hand) {
        V best = zeroBest;
        for (const EntryOption& entry : skipZeros ? dice.ScoringOptions(hand) : dice.AllOptions(hand)) {
            best = Max(best, successor[entry.option] + entry.score * factor);
        }
        hands[hand] = best;
    }
}

// keep[k] for every keep short of six dice: the mean over one more die of the keep with it. The hands
// (the last HAND_COUNT entries) hold their values with the rolls after this one.
template <class V> SIXDICE_STEP void AverageKeeps(const DiceMultisets& dice, V* keep) {
    for (int index = FIRST_HAND - 1; index >= 0; --index) {
        const auto& next = dice.KeepAt(index).withDie;
        const V sum = (keep[next[0]] + keep[next[1]]) + (keep[next[2]] + keep[next[3]]) +
                      (keep[next[4]] + keep[next[5]]);
        keep[index] = sum * (1.0F / 6.0F);
    }
}

// The best keep within each hand. Running: best[k] = max(keep[k], best of k less one die), so every
// multiset is reached from its sub-multisets once. Otherwise every sub-multiset of every hand is scanned.
template <class V, bool running>
SIXDICE_STEP void BestKeeps(const DiceMultisets& dice, const V* keep, V* best) {
    if constexpr (running) {
        for (int index = 0; index < KEEP_COUNT; ++index) {
            const Keep& here = dice.KeepAt(index);
            V value = keep[index];
            for (int smaller = 0; smaller < here.smallerCount; ++smaller) {
                value = Max(value, best[here.smaller[static_cast<std::size_t>(smaller)]]);
            }
            best[index] = value;
        }
    } else {
        for (int hand = 0; hand < HAND_COUNT; ++hand) {
            V value = Splat<V>(CLOSED);
            for (const std::int16_t sub : dice.SubKeeps(hand)) {
                value = Max(value, keep[sub]);
            }
            best[FIRST_HAND + hand] = value;
        }
    }
}

// One roll more: the hands' values with one more roll left, in place.
template <class V, bool running> SIXDICE_STEP void AddRoll(const DiceMultisets& dice, V* keep, V* best) {
    AverageKeeps(dice, keep);
    BestKeeps<V, running>(dice, keep, best);
    for (int hand = FIRST_HAND; hand < KEEP_COUNT; ++hand) {
        keep[hand] = best[hand];
    }
}

#undef SIXDICE_STEP

} // namespace SixDiceGame::Solver::detail
