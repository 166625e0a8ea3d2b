// Which dice of a hand make up each category's combination, and the rich text that marks them.
#include "rules/ComboHighlight.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace SixDiceGame {
namespace {

// Marks the dice of a hand that make up a category's combination. The hand is first tallied by
// value; the category then turns the tally into allowances, each saying how many dice of one value
// may be marked. The formatter walks the hand in its own order and spends these allowances die by
// die, leaving the rest plain. Categories that use the whole hand skip all this and get one pair
// of tags around every digit.
struct ValueCount {
    int value;
    int count;
};

// How many dice of one value may still be highlighted.
struct Allowance {
    int value;
    int remaining;
};

using Allowances = std::vector<Allowance>;
using Tally = std::vector<ValueCount>;

// Counts in the order in which each value first occurs in the hand.
Tally TallyInFirstOccurrence(std::span<const int> seq) {
    Tally tally;
    for (int value : seq) {
        auto found =
            std::find_if(tally.begin(), tally.end(), [&](const ValueCount& vc) { return vc.value == value; });
        if (found == tally.end()) {
            tally.push_back({value, 1});
        } else {
            ++found->count;
        }
    }
    return tally;
}

int CountOf(const Tally& tally, int value) {
    const auto found =
        std::find_if(tally.begin(), tally.end(), [&](const ValueCount& vc) { return vc.value == value; });
    return found == tally.end() ? 0 : found->count;
}

template <typename Pred> std::optional<int> FirstValue(const Tally& tally, Pred&& pred) {
    const auto found = std::find_if(tally.begin(), tally.end(), pred);
    return found == tally.end() ? std::nullopt : std::optional<int>(found->value);
}

std::optional<int> FirstWithCountAtLeast(const Tally& tally, int bound) {
    return FirstValue(tally, [bound](const ValueCount& vc) { return vc.count >= bound; });
}

// The first value with exactly `count` dice, failing that the first with at least `count`.
std::optional<int> FirstExactlyElseAtLeast(const Tally& tally, int count, std::optional<int> excluded) {
    // Leaving out a value already taken keeps a pair from being found inside its own group: in
    // 2,2,2,2,2,3 the group takes the 2s and no pair is left.
    const auto other = [&](const ValueCount& vc) { return !excluded || vc.value != *excluded; };
    if (auto exact =
            FirstValue(tally, [&](const ValueCount& vc) { return other(vc) && vc.count == count; })) {
        return exact;
    }
    return FirstValue(tally, [&](const ValueCount& vc) { return other(vc) && vc.count >= count; });
}

// Values with at least `bound` dice, ascending by value.
std::vector<int> AscendingWithCountAtLeast(const Tally& tally, int bound) {
    std::vector<int> values;
    for (const ValueCount& vc : tally) {
        if (vc.count >= bound) {
            values.push_back(vc.value);
        }
    }
    std::sort(values.begin(), values.end());
    return values;
}

void AddIfPresent(Allowances& allowances, std::optional<int> value, int amount) {
    if (value) {
        allowances.push_back({*value, amount});
    }
}

void AddEach(Allowances& allowances, const std::vector<int>& values, std::size_t limit, int amount) {
    for (std::size_t i = 0; i < values.size() && i < limit; ++i) {
        allowances.push_back({values[i], amount});
    }
}

Allowances GroupWithPair(const Tally& tally, int groupSize) {
    Allowances allowances;
    const std::optional<int> group = FirstExactlyElseAtLeast(tally, groupSize, std::nullopt);
    AddIfPresent(allowances, group, groupSize);
    // For a group of three, 2,2,2,2,3,3 has no exact triple, so the 2s serve with three dice and
    // the 3s form the pair; the fourth 2 stays plain. In 1,1,1,2,2,2 the pair takes two of the 2s.
    AddIfPresent(allowances, FirstExactlyElseAtLeast(tally, 2, group), 2);
    return allowances;
}

Allowances ThreeOfAKind(const Tally& tally) {
    const auto highest =
        std::max_element(tally.begin(), tally.end(), [](const ValueCount& a, const ValueCount& b) {
            return a.count < b.count; // max_element keeps the first of equal counts
        });
    if (highest == tally.end()) {
        return {};
    }
    // All dice of the most frequent value are marked, not just three: 4,4,4,4,1,2 marks all four
    // 4s.
    return {{highest->value, std::max(3, highest->count)}};
}

Allowances Airplane(const Tally& tally) {
    Allowances allowances;
    const std::optional<int> body = FirstWithCountAtLeast(tally, 4);
    if (body) {
        allowances.push_back({*body, 4});
        // Both neighbours are marked when present, one die each: 2,3,3,3,3,4 is marked whole,
        // while 3,3,3,3,4,4 leaves one 4 plain. A neighbour of 0 or 7 never occurs in a hand and
        // counts as none.
        for (int wing : {*body - 1, *body + 1}) {
            if (CountOf(tally, wing) > 0) {
                allowances.push_back({wing, 1});
            }
        }
    }
    return allowances;
}

Allowances ContinuousPairs(const Tally& tally) {
    std::vector<int> pairs = AscendingWithCountAtLeast(tally, 2);
    std::vector<int> run;
    for (int value : pairs) {
        // A gap starts the run again: the pairs 1, 2 and 4 leave only 4 in it.
        if (!run.empty() && value != run.back() + 1) {
            run.clear();
        }
        run.push_back(value);
    }
    // Without a run of three the pairs stay as they were found, so a hand with separate pairs
    // still has those marked. Six dice hold at most three pairs, so a run of three uses all of
    // them.
    if (run.size() > 2) {
        pairs.assign(run.begin(), run.begin() + 3);
    }
    Allowances allowances;
    AddEach(allowances, pairs, 3, 2);
    return allowances;
}

// The longest run of consecutive distinct values; on equal lengths the earlier run wins.
std::vector<int> LongestRun(const Tally& tally) {
    const std::vector<int> distinct = AscendingWithCountAtLeast(tally, 1);
    std::vector<int> best;
    std::vector<int> current;
    for (int value : distinct) {
        if (!current.empty() && value != current.back() + 1) {
            if (current.size() > best.size()) {
                best = current;
            }
            current.clear();
        }
        current.push_back(value);
    }
    // The last run meets no gap after it, so it is compared only here: for 1,2,4,5,6 the run 4,5,6
    // beats the stored 1,2.
    return current.size() > best.size() ? current : best;
}

Allowances Straight(const Tally& tally, std::size_t kept) {
    Allowances allowances;
    // Keeps the low end of the run and one die of each value: a small straight in 1,2,3,4,5,6
    // marks 1 to 4, and in 1,2,2,3,4,6 only the first 2 is marked.
    AddEach(allowances, LongestRun(tally), kept, 1);
    return allowances;
}

Allowances AllowancesFor(ScoreCategory cat, const Tally& tally) {
    if (IsUpperCategory(cat)) {
        // The upper categories have the value of the face they count, so the category itself gives
        // the face, and every die showing it is marked.
        const int face = static_cast<int>(cat);
        return {{face, CountOf(tally, face)}};
    }
    switch (cat) {
    case ScoreCategory::ThreeOfAKind:
        return ThreeOfAKind(tally);
    case ScoreCategory::FourOfAKind:
    case ScoreCategory::FiveOfAKind: {
        const int size = cat == ScoreCategory::FourOfAKind ? 4 : 5;
        Allowances allowances;
        AddIfPresent(allowances, FirstWithCountAtLeast(tally, size), size);
        return allowances;
    }
    case ScoreCategory::ThreeWithTwo:
        return GroupWithPair(tally, 3);
    case ScoreCategory::FourWithTwo:
        return GroupWithPair(tally, 4);
    case ScoreCategory::Airplane:
        return Airplane(tally);
    case ScoreCategory::ThreePairs: {
        Allowances allowances;
        AddEach(allowances, AscendingWithCountAtLeast(tally, 2), 3, 2);
        return allowances;
    }
    case ScoreCategory::ContinuousThreePairs:
        return ContinuousPairs(tally);
    case ScoreCategory::DoubleThreeOfAKind: {
        Allowances allowances;
        AddEach(allowances, AscendingWithCountAtLeast(tally, 3), 2, 3);
        return allowances;
    }
    case ScoreCategory::SmallStraight:
        return Straight(tally, 4);
    case ScoreCategory::BigStraight:
        return Straight(tally, 5);
    // No allowances means that the hand is written without marks. The whole-hand categories do not
    // get this far, as the formatter deals with them first.
    default:
        return {};
    }
}

bool IsWholeHandCategory(ScoreCategory cat) {
    return cat == ScoreCategory::SixOfAKind || cat == ScoreCategory::FullStraight ||
           cat == ScoreCategory::DiceDao || cat == ScoreCategory::Stew;
}

std::string Digits(std::span<const int> seq) {
    std::string digits;
    for (int value : seq) {
        digits += std::to_string(value);
    }
    return digits;
}

} // namespace

std::string FormatComboColored(ScoreCategory cat, std::span<const int> seq) {
    if (IsWholeHandCategory(cat)) {
        return std::string(HIGHLIGHT_OPEN) + Digits(seq) + std::string(HIGHLIGHT_CLOSE);
    }
    // Not const, because the loop below uses the allowances up; they are worked out afresh for
    // each hand.
    Allowances allowances = AllowancesFor(cat, TallyInFirstOccurrence(seq));
    std::string row;
    for (int value : seq) {
        const auto slot = std::find_if(allowances.begin(), allowances.end(), [&](const Allowance& a) {
            return a.value == value && a.remaining > 0;
        });
        if (slot == allowances.end()) {
            row += std::to_string(value);
            continue;
        }
        // Once an allowance is spent, further dice of that value are plain: four of a kind in
        // 2,2,2,2,2,5 marks the first four 2s and leaves the fifth and the 5.
        --slot->remaining;
        row += std::string(HIGHLIGHT_OPEN) + std::to_string(value) + std::string(HIGHLIGHT_CLOSE);
    }
    return row;
}

} // namespace SixDiceGame
