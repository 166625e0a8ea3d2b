// The upper classes reachable in play, their steps, and the layer layout, computed once.
#include "solver/StateSpace.h"

#include "rules/ScoreSheet.h"

#include <algorithm>
#include <bit>

namespace SixDiceGame::Solver {
namespace {

// Builds, on the first call of Get, the lookup tables that turn a sheet into a position in the
// solved table; afterwards they are only read. The constructor's stages depend on each other:
// reachable subtotals give the upper classes, the classes give the steps, and classes and lower
// codes together give the layer offsets. A state's place is the start of its layer, plus the
// offset of its class's group, plus the rank of its lower code.
constexpr int THRESHOLD = ScoreSheet::UPPER_BONUS_THRESHOLD;

// Counts six dice of each open face without a double: 126 for an empty upper part, 36 when only
// Sixes is open.
int MaxStillToCome(int upperMask) {
    int most = 0;
    for (int face = 0; face < 6; ++face) {
        if ((upperMask >> face & 1) == 0) {
            most += 6 * (face + 1);
        }
    }
    return most;
}

// Subtotals at or past the threshold are all alike for the bonus. The cap also keeps the value a
// valid column of the 64-wide tables, which requires THRESHOLD to be at most 63.
int Capped(int subtotal) {
    return std::min(subtotal, THRESHOLD);
}

} // namespace

// The highest code, 24575, splits into 8191 (13 bits set) and remainder 2, giving 15 rows.
const std::array<std::uint8_t, LOWER_CODE_COUNT> StateSpace::LOWER_FILLED = [] {
    std::array<std::uint8_t, LOWER_CODE_COUNT> filled{};
    for (int code = 0; code < LOWER_CODE_COUNT; ++code) {
        filled[static_cast<std::size_t>(code)] =
            static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(code / 3)) + code % 3);
    }
    return filled;
}();

const StateSpace& StateSpace::Get() {
    static const StateSpace space;
    return space;
}

// True once the bonus is settled either way. With only Sixes open, that means a subtotal of at
// least THRESHOLD or one below THRESHOLD - 36.
bool StateSpace::IsDecided(int upperMask, int subtotal) {
    return subtotal >= THRESHOLD || subtotal + MaxStillToCome(upperMask) < THRESHOLD;
}

// Bits 13 and 14 are added, not kept apart: row 0 with DiceDao and row 0 with Stew both give 1 * 3
// + 1 = 4.
int StateSpace::LowerCode(std::uint32_t lowerMask) {
    const auto fixed = static_cast<int>(lowerMask & 0x1FFFU);
    const auto sums = static_cast<int>((lowerMask >> 13 & 1U) + (lowerMask >> 14 & 1U));
    return fixed * 3 + sums;
}

int StateSpace::ClassOf(int upperMask, int subtotal) const {
    return classOf_[static_cast<std::size_t>(upperMask)][static_cast<std::size_t>(Capped(subtotal))];
}

StateSpace::StateSpace() : rank_(LOWER_CODE_COUNT) {
    // Subtotals reachable per upper mask, filling rows in order of how many are filled.
    std::array<std::array<bool, 64>, 64> reachable{};
    reachable[0][0] = true;
    std::array<int, 64> masks{};
    for (int mask = 0; mask < 64; ++mask) {
        masks[static_cast<std::size_t>(mask)] = mask;
    }
    // A mask builds on the masks with one row fewer, so those must be finished first.
    std::stable_sort(masks.begin(), masks.end(), [](int a, int b) {
        return std::popcount(static_cast<unsigned>(a)) < std::popcount(static_cast<unsigned>(b));
    });
    for (const int mask : masks) {
        for (int face = 0; face < 6; ++face) {
            if ((mask >> face & 1) == 0) {
                continue;
            }
            for (int before = 0; before < 64; ++before) {
                if (!reachable[static_cast<std::size_t>(mask & ~(1 << face))]
                              [static_cast<std::size_t>(before)]) {
                    continue;
                }
                // From the empty sheet, Ones reaches 0 to 6; adding Twos to that reaches 0 to 18.
                for (int count = 0; count <= 6; ++count) {
                    reachable[static_cast<std::size_t>(mask)]
                             [static_cast<std::size_t>(Capped(before + count * (face + 1)))] = true;
                }
            }
        }
    }
    for (auto& row : classOf_) {
        row.fill(-1);
    }
    for (int mask = 0; mask < 64; ++mask) {
        int decidedClass = -1;
        for (int subtotal = 0; subtotal < 64; ++subtotal) {
            if (!reachable[static_cast<std::size_t>(mask)][static_cast<std::size_t>(subtotal)]) {
                continue;
            }
            const bool decided = IsDecided(mask, subtotal);
            // Each undecided subtotal gets a class of its own, while all decided ones of a mask,
            // too low or high enough, share the class made for the first of them.
            if (!decided || decidedClass < 0) {
                classes_.push_back({static_cast<std::uint8_t>(mask),
                                    static_cast<std::int8_t>(decided ? DECIDED : subtotal),
                                    static_cast<std::int8_t>(std::popcount(static_cast<unsigned>(mask)))});
            }
            // The class just added, if one was. For a later decided subtotal it is some earlier
            // class, which is why decidedClass is stored instead.
            const auto index = static_cast<std::int16_t>(classes_.size() - 1);
            decidedClass = decided && decidedClass < 0 ? index : decidedClass;
            decidedClass_[static_cast<std::size_t>(mask)] = static_cast<std::int16_t>(decidedClass);
            classOf_[static_cast<std::size_t>(mask)][static_cast<std::size_t>(subtotal)] =
                decided ? static_cast<std::int16_t>(decidedClass) : index;
        }
    }
    // Steps are found by position, (class * 6 + face) * 7 + count, so filled rows must push their
    // 7 entries too, with nextClass left at -1.
    for (const UpperClass& upper : classes_) {
        for (int face = 0; face < 6; ++face) {
            for (int count = 0; count <= 6; ++count) {
                UpperStep step;
                if ((upper.mask >> face & 1) == 0) {
                    const int nextMask = upper.mask | 1 << face;
                    if (upper.subtotal == DECIDED) {
                        // Settled stays settled: the next mask's settled class.
                        step.nextClass = decidedClass_[static_cast<std::size_t>(nextMask)];
                    } else {
                        const int after = upper.subtotal + count * (face + 1);
                        step.nextClass = static_cast<std::int16_t>(ClassOf(nextMask, after));
                        // An undecided class is below the threshold, so reaching it here happens
                        // once per game and the bonus is never counted twice.
                        step.bonus =
                            static_cast<std::int16_t>(after >= THRESHOLD ? ScoreSheet::UPPER_BONUS_SCORE : 0);
                    }
                }
                steps_.push_back(step);
            }
        }
    }
    // Walking codes upwards keeps each group ascending, and the group's size before the push is
    // the rank. The group with one row filled begins 1, 3, 6, so code 6 has rank 2.
    for (int code = 0; code < LOWER_CODE_COUNT; ++code) {
        auto& codes = codesByFilled_[static_cast<std::size_t>(LowerFilled(code))];
        rank_[static_cast<std::size_t>(code)] = static_cast<int>(codes.size());
        codes.push_back(code);
    }
    layerOffsets_.assign(static_cast<std::size_t>(22 * UpperClassCount()), -1);
    for (int filled = 0; filled <= 21; ++filled) {
        std::int64_t size = 0;
        for (int index = 0; index < UpperClassCount(); ++index) {
            const int lowerFilled = filled - Class(index).filledRows;
            if (lowerFilled < 0 || lowerFilled > 15) {
                continue;
            }
            layerOffsets_[static_cast<std::size_t>(filled * UpperClassCount() + index)] = size;
            size += static_cast<std::int64_t>(LowerCodesFilled(lowerFilled).size());
        }
        layerSizes_[static_cast<std::size_t>(filled)] = size;
        // A running sum: layer 0 holds one state, so layer 1 starts at 1, and the element after
        // layer 21 is the number of all states.
        layerStarts_[static_cast<std::size_t>(filled) + 1] =
            layerStarts_[static_cast<std::size_t>(filled)] + size;
    }
}

} // namespace SixDiceGame::Solver
