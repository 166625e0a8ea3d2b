// Builds the keeps, their neighbours and every hand's entry options once, from the rules model's scores.
#include "solver/DiceMultisets.h"

#include "rules/DiceEvaluator.h"
#include "solver/SolverCategories.h"

#include <cassert>
#include <functional>

namespace SixDiceGame::Solver {
namespace {

// Builds lookup tables over multisets of dice, once, on first use. The counts per face become a
// base-7 code, and an array turns that code into a keep index. The constructor lists all keeps,
// links each to its one-die neighbours, then appends scores, options, sub-keeps and the chance for
// each hand. The order matters: links need the finished index, and options read the scores just
// appended. Hands must be handled from 0 upwards, because the per-hand data is found by position.
int CodeOf(const std::array<std::uint8_t, FACES>& counts) {
    int code = 0;
    for (const std::uint8_t count : counts) {
        // A count of 0 to 6 is one base-7 digit, so different counts get different codes. Counts
        // 1,0,0,0,0,2 give 16807 + 2 = 16809.
        code = code * 7 + count;
    }
    return code;
}

// One slot for each six-digit code, 117649 in all. Codes whose digits add up to more than six keep
// the -1 they start with.
constexpr int CODE_SPACE = 7 * 7 * 7 * 7 * 7 * 7;

} // namespace

const DiceMultisets& DiceMultisets::Get() {
    static const DiceMultisets multisets;
    return multisets;
}

DiceMultisets::DiceMultisets() : indexByCode_(CODE_SPACE, -1) {
    // Every multiset of each size in turn, so that a keep's one-die neighbours come right after it.
    for (int size = 0; size <= FACES; ++size) {
        std::array<std::uint8_t, FACES> counts{};
        std::function<void(int, int)> fill = [&](int face, int left) {
            // The last face takes all the dice still left, so the counts always add up to size.
            if (face == FACES - 1) {
                counts[FACES - 1] = static_cast<std::uint8_t>(left);
                Keep keep;
                keep.counts = counts;
                keep.size = static_cast<std::uint8_t>(size);
                // Recorded before the push, while the list's length is still this keep's own
                // position.
                indexByCode_[static_cast<std::size_t>(CodeOf(counts))] =
                    static_cast<std::int16_t>(keeps_.size());
                keeps_.push_back(keep);
                return;
            }
            for (int count = left; count >= 0; --count) {
                counts[static_cast<std::size_t>(face)] = static_cast<std::uint8_t>(count);
                fill(face + 1, left - count);
            }
        };
        fill(0, size);
    }
    assert(keeps_.size() == KEEP_COUNT && "six dice of six faces make 924 keeps");
    // A second pass, because a keep's larger neighbours are listed after it and have no index
    // during the first.
    for (Keep& keep : keeps_) {
        for (std::size_t face = 0; face < FACES; ++face) {
            std::array<std::uint8_t, FACES> other = keep.counts;
            // A hand gets no larger neighbour: a seventh die has no keep, and a count of 7 would
            // not fit a base-7 digit.
            if (keep.size < FACES) {
                ++other[face];
                keep.withDie[face] = static_cast<std::int16_t>(KeepIndex(other));
                --other[face];
            }
            if (other[face] > 0) {
                --other[face];
                // Packed to the front. Slots from smallerCount on hold 0, which is also the index
                // of the empty keep, so readers must stop at smallerCount.
                keep.smaller[keep.smallerCount++] = static_cast<std::int16_t>(KeepIndex(other));
            }
        }
    }
    for (int hand = 0; hand < HAND_COUNT; ++hand) {
        const Keep& keep = KeepAt(FIRST_HAND + hand);
        std::vector<int> dice;
        for (int face = 0; face < FACES; ++face) {
            dice.insert(dice.end(), keep.counts[static_cast<std::size_t>(face)], face + 1);
        }
        for (int category = 0; category < ENTERED_CATEGORIES; ++category) {
            // Score finds a value at hand * 21 + category, so each hand must append exactly 21
            // scores, in category order, before ListOptions runs.
            scores_.push_back(DiceEvaluator::CalculateScore(CategoryOfIndex(category), dice));
        }
        ListOptions(hand);
        ListSubKeeps(hand);
        // Three pairs, counts 2,2,2,0,0,0, give 720 / 2 / 2 / 2 = 90 orders out of 6^6 = 46656
        // rolls, a chance of about 0.0019.
        double ways = 720.0; // 6!, over the orders of the repeated faces
        for (const std::uint8_t count : keep.counts) {
            for (int repeat = 2; repeat <= count; ++repeat) {
                ways /= repeat;
            }
        }
        chances_.push_back(static_cast<float>(ways / 46656.0));
    }
}

int DiceMultisets::KeepIndex(const std::array<std::uint8_t, FACES>& counts) const {
    return indexByCode_[static_cast<std::size_t>(CodeOf(counts))];
}

// The result is a keep index; subtract FIRST_HAND to get the hand number that the per-hand lookups
// take. Die values outside 1 to 6 would index past the counts.
int DiceMultisets::HandKeepIndex(std::span<const int> dice) const {
    std::array<std::uint8_t, FACES> counts{};
    for (const int die : dice) {
        ++counts[static_cast<std::size_t>(die - 1)];
    }
    return KeepIndex(counts);
}

void DiceMultisets::ListOptions(int hand) {
    const auto add = [this](int option, std::int32_t score) {
        const EntryOption entry{static_cast<std::uint8_t>(option), static_cast<float>(score)};
        all_.items.push_back(entry);
        if (score > 0) {
            scoring_.items.push_back(entry);
        }
    };
    for (int face = 0; face < FACES; ++face) {
        // The upper options are told apart by the subtotal they add, so the score must be count x face.
        const std::int32_t score = Score(hand, face);
        assert(score % (face + 1) == 0 && score <= 6 * (face + 1) && "an upper row scores count x face");
        // Three fours score 12 at face index 3: 12 / 4 = 3 dice, which is option 3 * 7 + 3 = 24.
        add(UpperOption(face, score / (face + 1)), score);
    }
    for (int fixed = 0; fixed < FIXED_OPTIONS; ++fixed) {
        add(UPPER_OPTIONS + fixed, Score(hand, UPPER_CATEGORIES + fixed));
    }
    const int sumCategory = UPPER_CATEGORIES + FIRST_SUM_LOWER_BIT;
    assert(Score(hand, sumCategory) == Score(hand, sumCategory + 1) && "the two sum rows share their values");
    add(SUM_OPTION, Score(hand, sumCategory));
    // Closes this hand's slice: hand h runs from starts[h] to starts[h + 1]. It is pushed even
    // when nothing was added, so a hand without scoring options gets an empty slice and later
    // hands stay aligned.
    all_.starts.push_back(static_cast<std::uint32_t>(all_.items.size()));
    scoring_.starts.push_back(static_cast<std::uint32_t>(scoring_.items.size()));
}

void DiceMultisets::ListSubKeeps(int hand) {
    const Keep& whole = KeepAt(FIRST_HAND + hand);
    // Going through the keeps in index order leaves the list sorted by size, with the empty keep
    // first and the whole hand last.
    for (int index = 0; index < KEEP_COUNT; ++index) {
        const Keep& keep = KeepAt(index);
        bool inside = true;
        for (std::size_t face = 0; face < FACES; ++face) {
            inside = inside && keep.counts[face] <= whole.counts[face];
        }
        if (inside) {
            subKeeps_.items.push_back(static_cast<std::int16_t>(index));
        }
    }
    subKeeps_.starts.push_back(static_cast<std::uint32_t>(subKeeps_.items.size()));
}

} // namespace SixDiceGame::Solver
