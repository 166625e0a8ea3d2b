// Cost of scoring a hand in all 22 categories against a precomputed table, and of building help texts.
#include "rules/CategoryCombos.h"
#include "rules/CategoryHelp.h"
#include "rules/DiceEvaluator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>

using namespace SixDiceGame;

namespace {

// Both scoring benchmarks cycle through this many hands, wrapping round with a modulo however many
// iterations run.
constexpr int HAND_COUNT = 1024;

// The seed is fixed, so every call returns the same hands and the evaluator and the table are
// timed on equal input. The dice stay in rolled order, not sorted.
std::vector<Hand> RandomHands() {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> die(1, 6);
    std::vector<Hand> hands(HAND_COUNT, Hand(6));
    for (Hand& hand : hands) {
        std::generate(hand.begin(), hand.end(), [&] { return die(random); });
    }
    return hands;
}

// Sorted hand read as a base-6 number: a dense key for the table.
int HandKey(std::array<int, 6> sorted) {
    int key = 0;
    for (int value : sorted) {
        // The first die is the most significant digit, so the same dice in another order give
        // another key. 1 1 2 3 4 6 has the digits 0 0 1 2 3 5 and runs 0, 0, 1, 8, 51, 311; six
        // sixes give the largest key, 46655.
        key = key * 6 + (value - 1);
    }
    return key;
}

// Two steps lead to a score: the key of a sorted hand gives a row number, and the row holds one
// score per category. Keys that no combo produces, those of unsorted dice, stay at -1.
struct ScoreTable {
    std::vector<int> comboOfKey = std::vector<int>(46656, -1);
    std::vector<std::array<int, CATEGORY_COUNT>> scores;

    ScoreTable() {
        for (const Combo& combo : GetAllCombos(ScoreCategory::Stew)) {
            std::array<int, 6> sorted{};
            // Copied without sorting, so each combo must already be ascending to land on the key a
            // sorted hand looks up.
            std::copy(combo.begin(), combo.end(), sorted.begin());
            // Taken before the row is appended, so the current size is the new row's index.
            comboOfKey[static_cast<std::size_t>(HandKey(sorted))] = static_cast<int>(scores.size());
            std::array<int, CATEGORY_COUNT>& row = scores.emplace_back();
            for (ScoreCategory cat : ALL_CATEGORIES) {
                row[static_cast<std::size_t>(cat) - 1] = DiceEvaluator::CalculateScore(cat, combo);
            }
        }
    }
};

void BM_ScoreAllCategoriesEvaluator(benchmark::State& state) {
    const std::vector<Hand> hands = RandomHands();
    std::size_t next = 0;
    for (auto _ : state) {
        // The analysis is built inside the timed loop, once per hand, and shared by all the
        // categories.
        const DiceAnalysis analysis(hands[next++ % hands.size()]);
        int total = 0;
        for (ScoreCategory cat : ALL_CATEGORIES) {
            total += DiceEvaluator::CalculateScore(cat, analysis);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ScoreAllCategoriesEvaluator);

void BM_ScoreAllCategoriesTableBaseline(benchmark::State& state) {
    const std::vector<Hand> hands = RandomHands();
    // Built before the loop, so filling the table is not part of the measured time.
    const ScoreTable table;
    std::size_t next = 0;
    for (auto _ : state) {
        const Hand& hand = hands[next++ % hands.size()];
        std::array<int, 6> sorted{};
        std::copy(hand.begin(), hand.end(), sorted.begin());
        // Sorting belongs to the price of a lookup, since the rolled hand has no usable key until
        // its dice ascend.
        std::sort(sorted.begin(), sorted.end());
        const auto& row = table.scores[static_cast<std::size_t>(
            table.comboOfKey[static_cast<std::size_t>(HandKey(sorted))])];
        int total = 0;
        for (int score : row) {
            total += score;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ScoreAllCategoriesTableBaseline);

void BM_CategoryIntroductionAllCategories(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration covers every category, so the reported time is for the whole set.
        for (ScoreCategory cat : ALL_CATEGORIES) {
            benchmark::DoNotOptimize(GetCategoryIntroduction(cat));
        }
    }
}
BENCHMARK(BM_CategoryIntroductionAllCategories)->Unit(benchmark::kMicrosecond);

// What the help panel pays when the player opens one category's help.
void BM_CategoryIntroductionOneCategory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetCategoryIntroduction(ScoreCategory::SmallStraight));
    }
}
BENCHMARK(BM_CategoryIntroductionOneCategory)->Unit(benchmark::kMicrosecond);

} // namespace
