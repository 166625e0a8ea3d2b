// The turn-start states the solver values: an upper class (filled upper rows and the subtotal where it
// still matters for the bonus) times a lower code (the filled lower rows, DiceDao and Stew counted as one
// pair). Also how one layer (a number of filled categories) lays its states out in memory.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace SixDiceGame::Solver {

// 13 fixed-score rows as bits, times 0..2 sum rows filled.
inline constexpr int LOWER_CODE_COUNT = (1 << 13) * 3;
inline constexpr int FULL_LOWER_CODE = LOWER_CODE_COUNT - 1;
inline constexpr int DECIDED = -1; // a class whose bonus is settled, reached or out of reach

struct UpperClass {
    std::uint8_t mask = 0;      // filled upper rows, bit 0 = Ones
    std::int8_t subtotal = 0;   // 0..62, or DECIDED
    std::int8_t filledRows = 0; // bits set in mask
};

// Where entering an upper row with a count of its face leads, and the bonus that entry settles.
struct UpperStep {
    std::int16_t nextClass = -1; // -1: the row is filled already
    std::int16_t bonus = 0;
};

class StateSpace {
public:
    static const StateSpace& Get();

    int UpperClassCount() const { return static_cast<int>(classes_.size()); }
    const UpperClass& Class(int index) const { return classes_[static_cast<std::size_t>(index)]; }
    // The class of an upper mask at a capped subtotal; -1 when no game reaches that pair.
    int ClassOf(int upperMask, int subtotal) const;
    // Entering row `face` with `count` dice of it from class `index`, without a double.
    const UpperStep& Step(int index, int face, int count) const {
        return steps_[static_cast<std::size_t>((index * 6 + face) * 7 + count)];
    }
    // Whether the bonus still depends on the subtotal.
    static bool IsDecided(int upperMask, int subtotal);

    static int LowerCode(std::uint32_t lowerMask); // lowerMask: 15 bits, bit 13 DiceDao, bit 14 Stew
    static int LowerFilled(int code) { return LOWER_FILLED[static_cast<std::size_t>(code)]; }
    // The table holds the layers one after the other, from no category filled to all of them, so a solve
    // can write each layer as it finishes it.
    std::int64_t TableIndex(int upperClass, int lowerCode) const {
        const int filled = Class(upperClass).filledRows + LowerFilled(lowerCode);
        return LayerStart(filled) + LayerOffset(filled, upperClass) + LowerRank(lowerCode);
    }
    std::int64_t LayerStart(int filled) const { return layerStarts_[static_cast<std::size_t>(filled)]; }
    std::int64_t StateCount() const { return LayerStart(22); }

    // Layers: the states with `filled` categories filled, grouped by upper class, each group the lower
    // codes of the matching count in ascending order.
    std::span<const int> LowerCodesFilled(int lowerFilled) const {
        return codesByFilled_[static_cast<std::size_t>(lowerFilled)];
    }
    int LowerRank(int code) const { return rank_[static_cast<std::size_t>(code)]; }
    std::int64_t LayerSize(int filled) const { return layerSizes_[static_cast<std::size_t>(filled)]; }
    // Where the group of an upper class starts in its layer, or -1 when the class has no state there.
    std::int64_t LayerOffset(int filled, int upperClass) const {
        return layerOffsets_[static_cast<std::size_t>(filled * UpperClassCount() + upperClass)];
    }

private:
    StateSpace();
    static const std::array<std::uint8_t, LOWER_CODE_COUNT> LOWER_FILLED;

    std::vector<UpperClass> classes_;
    std::array<std::array<std::int16_t, 64>, 64> classOf_{};
    std::array<std::int16_t, 64> decidedClass_{};
    std::vector<UpperStep> steps_;
    std::array<std::vector<int>, 16> codesByFilled_;
    std::vector<int> rank_;
    std::array<std::int64_t, 22> layerSizes_{};
    std::array<std::int64_t, 23> layerStarts_{};
    std::vector<std::int64_t> layerOffsets_;
};

} // namespace SixDiceGame::Solver
