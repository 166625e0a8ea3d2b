// Ranks the keeps of the hand on the table and its entries: the successor of each entry option, the turn
// analysis over them, then one line per distinct keep and per open category.
#include "solver/TurnAdvice.h"

#include "solver/SolverCategories.h"
#include "solver/TurnAnalysis.h"

#include <algorithm>
#include <limits>
#include <set>

namespace SixDiceGame::Solver {
namespace {

// Values every choice open to the player as an expected final total. AdviseTurn reduces the sheet
// to bits, and Successors asks `future` what the sheet is worth after each possible entry.
// TurnAnalysis works back from those values to the worth of each keep, while the entries are
// valued directly from the hand. Both sides share one option numbering, so OptionOf must agree
// with the layout the analysis expects.
struct SheetBits {
    int upperMask = 0;
    std::uint32_t lowerMask = 0;
};

// Lower bits follow the category order, so indexes 19 and 20 become bits 13 and 14, the pair that
// StateSpace::LowerCode merges.
SheetBits BitsOf(const ScoreSheet& sheet) {
    SheetBits bits;
    for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
        if (!sheet.IsCategoryFilled(CategoryOfIndex(index))) {
            continue;
        }
        if (index < UPPER_CATEGORIES) {
            bits.upperMask |= 1 << index;
        } else {
            bits.lowerMask |= 1U << (index - UPPER_CATEGORIES);
        }
    }
    return bits;
}

// The option an entry of `score` points in solver category `index` leads to (the points unmultiplied).
int OptionOf(int index, std::int32_t score) {
    if (index < UPPER_CATEGORIES) {
        // Recovers the number of dice from the points: 12 in Fours, index 3, is 12 / 4 = 3 dice. A
        // doubled score would give the wrong count.
        return UpperOption(index, score / (index + 1));
    }
    const int lower = index - UPPER_CATEGORIES;
    // The last two categories share one option; each other lower row has its own.
    return lower >= FIRST_SUM_LOWER_BIT ? SUM_OPTION : UPPER_OPTIONS + lower;
}

// Gives, for each option, the points still to come after the entry plus a bonus it settles. The
// entry's own points are left out and added by AdviseTurn. Options of filled rows stay at minus
// infinity.
std::array<double, OPTION_COUNT> Successors(const GameState& state, const SheetBits& bits, int factor,
                                            const FutureValue& future) {
    constexpr double CLOSED = -std::numeric_limits<double>::infinity();
    const ScoreSheet& sheet = state.scoreSheet;
    const int subtotal = sheet.GetSubtotalUpper();
    const bool bonusOpen = !sheet.IsCategoryFilled(ScoreCategory::Bonus);
    std::array<double, OPTION_COUNT> successor{};
    successor.fill(CLOSED);
    for (int face = 0; face < FACES; ++face) {
        if ((bits.upperMask >> face & 1) != 0) {
            continue;
        }
        for (int count = 0; count <= 6; ++count) {
            // A waiting double writes twice the points, so the subtotal grows by twice as much too.
            const int after = subtotal + factor * count * (face + 1);
            // From a subtotal of 50, three Fives under a factor of 2 make 50 + 2 * 3 * 5 = 80. The
            // bonus itself is not multiplied, and it is not granted again once its row is filled.
            const bool settles = bonusOpen && after >= ScoreSheet::UPPER_BONUS_THRESHOLD;
            successor[static_cast<std::size_t>(UpperOption(face, count))] =
                future(bits.upperMask | 1 << face, after, bits.lowerMask) +
                (settles ? ScoreSheet::UPPER_BONUS_SCORE : 0);
        }
    }
    for (int lower = 0; lower < LOWER_CATEGORIES; ++lower) {
        const std::uint32_t bit = 1U << lower;
        if ((bits.lowerMask & bit) == 0) {
            // The score passed is a dummy, as lower options do not depend on it. With both sum
            // rows open, both write the same option and the second value stays, so `future` has to
            // value the two alike.
            successor[static_cast<std::size_t>(OptionOf(UPPER_CATEGORIES + lower, 0))] =
                future(bits.upperMask, subtotal, bits.lowerMask | bit);
        }
    }
    return successor;
}

// Returns the keeps in the order first met; AdviseTurn does the sorting. `total` is the score
// already on the sheet, which turns points to come into a final total.
std::vector<KeepChoice> RankKeeps(const Hand& hand, const TurnAnalysis& analysis, double total) {
    const DiceMultisets& dice = DiceMultisets::Get();
    std::vector<KeepChoice> keeps;
    std::set<int> seen;
    // Every way to keep fewer than all six dice, one line per multiset kept (the first such choice of dice).
    for (unsigned chosen = 0; chosen + 1 < 1U << DICE_PER_HAND; ++chosen) {
        std::array<std::uint8_t, FACES> counts{};
        KeepChoice choice;
        for (std::size_t die = 0; die < DICE_PER_HAND; ++die) {
            choice.keep[die] = (chosen >> die & 1U) != 0;
            if (choice.keep[die]) {
                // Die values must be 1 to 6, since each one less 1 is used as an index.
                ++counts[static_cast<std::size_t>(hand[die] - 1)];
            }
        }
        const int keep = dice.KeepIndex(counts);
        // With two 1s in the hand, keeping either one gives the same counts, so only the choice
        // met first is listed.
        if (seen.insert(keep).second) {
            choice.expectedTotal = total + analysis.KeepValue(keep);
            keeps.push_back(choice);
        }
    }
    return keeps;
}

} // namespace

// The advice is empty before the first roll, without a full hand of dice, or on a complete sheet.
// With no rolls left only the entries are filled in.
Advice AdviseTurn(const GameState& state, const FutureValue& future) {
    Advice advice;
    const bool handOnTable = state.rolls.hasRolled && state.lastDiceValues.size() == DICE_PER_HAND;
    if (!handOnTable || state.scoreSheet.IsComplete()) {
        return advice;
    }
    const DiceMultisets& dice = DiceMultisets::Get();
    const SheetBits bits = BitsOf(state.scoreSheet);
    const int factor = state.boosters.isScoreDoubleActive ? BoosterState::SCORE_DOUBLE_FACTOR : 1;
    const std::array<double, OPTION_COUNT> successor = Successors(state, bits, factor, future);
    const int rollsLeft = state.rolls.Remaining();
    const TurnAnalysis analysis(successor, factor, rollsLeft);
    const double total = state.scoreSheet.GetTotalScore();
    if (rollsLeft > 0) {
        advice.keeps = RankKeeps(state.lastDiceValues, analysis, total);
    }
    // Hands are numbered after the smaller keeps, so subtracting FIRST_HAND gives the hand number
    // from 0 that Score is called with.
    const int hand = dice.HandKeepIndex(state.lastDiceValues) - FIRST_HAND;
    for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
        const ScoreCategory category = CategoryOfIndex(index);
        if (state.scoreSheet.IsCategoryFilled(category)) {
            continue;
        }
        const std::int32_t score = dice.Score(hand, index);
        // The double applies to the entry's points here, while OptionOf gets the plain score. Any
        // bonus is already in the successor.
        const double value =
            total + factor * score + successor[static_cast<std::size_t>(OptionOf(index, score))];
        advice.entries.push_back({category, value});
    }
    const auto byValue = [](const auto& a, const auto& b) { return a.expectedTotal > b.expectedTotal; };
    // Best first; equal values keep their earlier order, so the listing does not vary between
    // calls.
    std::stable_sort(advice.keeps.begin(), advice.keeps.end(), byValue);
    std::stable_sort(advice.entries.begin(), advice.entries.end(), byValue);
    return advice;
}

} // namespace SixDiceGame::Solver
