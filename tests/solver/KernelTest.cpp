// The fast kernel (vector lanes, zero-skipping, running maximum) against a textbook one: doubles, every
// keep of every hand scanned, every roll's outcome weighed by its chance, on random successor values.
#include "rules/DiceEvaluator.h"
#include "solver/SolverCategories.h"
#include "solver/TurnKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace SixDiceGame::Solver {
namespace {

using Counts = std::array<int, 6>;

// Lists the ways to have `size` dice as counts per face, each once: 462 for six dice, and a single
// all-zero entry for none.
std::vector<Counts> MultisetsOfSize(int size) {
    std::vector<Counts> all;
    Counts counts{};
    // A lambda cannot name itself, so it is passed to itself as the first argument.
    const auto fill = [&](auto& self, int face, int left) -> void {
        if (face == 5) {
            // The last face takes whatever is left, which makes every list add up to the size
            // without a check.
            counts[5] = left;
            all.push_back(counts);
            return;
        }
        for (int count = 0; count <= left; ++count) {
            counts[static_cast<std::size_t>(face)] = count;
            self(self, face + 1, left - count);
        }
    };
    fill(fill, 0, size);
    return all;
}

// Chance of rolling exactly these counts: the number of orders divided by 6 per die. Two ones and
// a two can fall in 3 orders, so 3 / 216. No dice at all give 1, which makes a keep of all six
// worth the hand itself.
double Chance(const Counts& rolled) {
    double ways = 1.0;
    int dice = 0;
    for (const int count : rolled) {
        for (int i = 1; i <= count; ++i) {
            // Builds the multinomial as a running product of binomials; `dice` holds the dice of
            // earlier faces and is raised after each face is done.
            ways = ways * (dice + i) / i;
        }
        dice += count;
    }
    return ways / std::pow(6.0, dice);
}

double TextbookStartValue(const std::array<double, OPTION_COUNT>& successor) {
    const std::vector<Counts> hands = MultisetsOfSize(6);
    std::map<Counts, double> value; // by hand, rolls after it used up
    for (const Counts& hand : hands) {
        std::vector<int> dice;
        for (int face = 0; face < 6; ++face) {
            dice.insert(dice.end(), static_cast<std::size_t>(hand[static_cast<std::size_t>(face)]), face + 1);
        }
        double best = -std::numeric_limits<double>::infinity();
        for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
            const int score = DiceEvaluator::CalculateScore(CategoryOfIndex(index), dice);
            // An upper row's successor depends on how many of its dice are entered, as that moves
            // the subtotal, so it has an option per count. Other lower rows have one option each,
            // while the last two, at 13 and 14, share SUM_OPTION.
            const int option = index < UPPER_CATEGORIES
                                   ? UpperOption(index, hand[static_cast<std::size_t>(index)])
                               : index - UPPER_CATEGORIES >= 13 ? SUM_OPTION
                                                                : UPPER_OPTIONS + index - UPPER_CATEGORIES;
            // A closed row has a successor of minus infinity, and adding a score leaves it there,
            // so it is never picked.
            best = std::max(best, score + successor[static_cast<std::size_t>(option)]);
        }
        value[hand] = best;
    }
    // Captures `value` by reference, so after each pass of the loop below it reads the newer stage
    // without being rebuilt.
    const auto keepValue = [&](const Counts& keep) {
        int kept = 0;
        for (const int count : keep) {
            kept += count;
        }
        double sum = 0.0;
        for (const Counts& rolled : MultisetsOfSize(6 - kept)) {
            Counts hand = keep;
            for (std::size_t face = 0; face < 6; ++face) {
                hand[face] += rolled[face];
            }
            sum += Chance(rolled) * value.at(hand);
        }
        return sum;
    };
    // Two passes for the two rerolls; the return line adds the first roll as a keep of nothing.
    for (int roll = 1; roll < 3; ++roll) {
        std::map<Counts, double> keeps;
        // Size 6 is included because keeping every die is how a player stops rolling.
        for (int size = 0; size <= 6; ++size) {
            for (const Counts& keep : MultisetsOfSize(size)) {
                keeps[keep] = keepValue(keep);
            }
        }
        std::map<Counts, double> next;
        for (const Counts& hand : hands) {
            double best = -std::numeric_limits<double>::infinity();
            for (const auto& [keep, kept] : keeps) {
                bool inside = true;
                for (std::size_t face = 0; face < 6; ++face) {
                    // A keep is possible when the hand has at least as many dice of every face;
                    // this skips the rest.
                    inside = inside && keep[face] <= hand[face];
                }
                best = inside ? std::max(best, kept) : best;
            }
            next[hand] = best;
        }
        // Replaced after all hands are done, since each keep must be valued on the previous stage.
        value = next;
    }
    return keepValue(Counts{});
}

// Random open rows and values; an upper row is worth more the more dice it takes, as in any real game.
std::array<double, OPTION_COUNT> RandomSuccessors(std::mt19937& random) {
    std::uniform_real_distribution<double> worth(0.0, 300.0);
    std::bernoulli_distribution open(0.5);
    std::array<double, OPTION_COUNT> successor{};
    // Every row starts closed, and the draws below open some of them.
    successor.fill(-std::numeric_limits<double>::infinity());
    for (int face = 0; face < 6; ++face) {
        if (open(random)) {
            double value = worth(random);
            for (int count = 0; count <= 6; ++count) {
                successor[static_cast<std::size_t>(UpperOption(face, count))] = value;
                // One more die raises the score by face + 1, and the successor drops by at most
                // that, so score plus successor never falls as the count grows. For sixes the
                // score gains 6 and the successor changes by between -6 and 14.
                value += std::uniform_real_distribution<double>(0.0, 20.0)(random) - (face + 1);
            }
        }
    }
    for (int option = UPPER_OPTIONS; option < OPTION_COUNT; ++option) {
        // The shared sum option is kept open in every state, so a hand always has an entry and the
        // values stay finite.
        if (open(random) || option == SUM_OPTION) {
            successor[static_cast<std::size_t>(option)] = worth(random);
        }
    }
    return successor;
}

TEST(Kernel, EveryVariantEqualsTheTextbookKernelOnRandomStates) {
    // A fixed seed makes the states, and so any failure, repeatable.
    std::mt19937 random(15);
    std::array<LaneValues, OPTION_COUNT> lanes{};
    std::array<double, LANES> expected{};
    // Each lane gets its own state, so a value leaking from one lane into another would show up.
    for (int lane = 0; lane < LANES; ++lane) {
        const std::array<double, OPTION_COUNT> successor = RandomSuccessors(random);
        for (int option = 0; option < OPTION_COUNT; ++option) {
            // The kernel's layout is option first, then lane, the other way round from the single
            // states drawn here.
            lanes[static_cast<std::size_t>(option)].lane[static_cast<std::size_t>(lane)] =
                static_cast<float>(successor[static_cast<std::size_t>(option)]);
        }
        // Computed once outside the loop over variants, as the textbook kernel is slow and its
        // answer does not depend on them.
        expected[static_cast<std::size_t>(lane)] = TextbookStartValue(successor);
    }
    // All four on and off settings of the two shortcuts, since each must leave the result
    // unchanged, alone and together.
    for (const KernelIdeas ideas : {KernelIdeas{true, true}, KernelIdeas{false, true},
                                    KernelIdeas{true, false}, KernelIdeas{false, false}}) {
        LaneValues out;
        TurnStartValues(lanes, out, ideas);
        for (int lane = 0; lane < LANES; ++lane) {
            std::array<float, OPTION_COUNT> single{};
            for (int option = 0; option < OPTION_COUNT; ++option) {
                // Reads one lane back out, so the single-state function gets the same floats as
                // the vector one.
                single[static_cast<std::size_t>(option)] =
                    lanes[static_cast<std::size_t>(option)].lane[static_cast<std::size_t>(lane)];
            }
            const double want = expected[static_cast<std::size_t>(lane)];
            // The allowance covers float arithmetic against doubles.
            EXPECT_NEAR(out.lane[static_cast<std::size_t>(lane)], want, 2e-3)
                << "lane " << lane << " skipZeros " << ideas.skipZeros << " runningMax " << ideas.runningMax;
            EXPECT_NEAR(TurnStartValue(single, ideas), want, 2e-3) << "lane " << lane;
        }
    }
}

} // namespace
} // namespace SixDiceGame::Solver
