// The dice of one turn as multisets: the 924 keeps of 0 to 6 dice (the 462 hands last), their one-die
// neighbours, and what each hand can enter, scored by the rules model.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace SixDiceGame::Solver {

inline constexpr int FACES = 6;
inline constexpr int KEEP_COUNT = 924;
inline constexpr int HAND_COUNT = 462;
// Keeps are ordered by size, so the hands (six dice) are the last HAND_COUNT of them.
inline constexpr int FIRST_HAND = KEEP_COUNT - HAND_COUNT;

// An entry's outcome as the value of the state it leads to: Ones..Sixes by how many dice show the face
// (FACES * 7 of them), then the thirteen fixed-score categories, then the two sum categories, which score
// alike and so are one option with two slots.
inline constexpr int UPPER_OPTIONS = FACES * 7;
inline constexpr int FIXED_OPTIONS = 13;
inline constexpr int SUM_OPTION = UPPER_OPTIONS + FIXED_OPTIONS;
inline constexpr int OPTION_COUNT = SUM_OPTION + 1;

constexpr int UpperOption(int face, int count) {
    return face * 7 + count;
}

// One way a hand can be entered: the option it leads to and the points it writes.
struct EntryOption {
    std::uint8_t option = 0;
    float score = 0.0F;
};

struct Keep {
    std::array<std::uint8_t, FACES> counts{}; // dice kept per face (index 0 = one pip)
    std::uint8_t size = 0;
    std::array<std::int16_t, FACES> withDie{}; // this keep plus one die of each face; unused for hands
    std::uint8_t smallerCount = 0;             // distinct faces present
    std::array<std::int16_t, FACES> smaller{}; // this keep less one die of each face present
};

class DiceMultisets {
public:
    static const DiceMultisets& Get();

    const Keep& KeepAt(int index) const { return keeps_[static_cast<std::size_t>(index)]; }
    // The keep of these counts per face (their sum at most six).
    int KeepIndex(const std::array<std::uint8_t, FACES>& counts) const;
    // The hand of six dice values 1..6 in any order, as a keep index.
    int HandKeepIndex(std::span<const int> dice) const;

    // The options where the hand scores above 0 (the others are worth no more than entering a 0).
    std::span<const EntryOption> ScoringOptions(int hand) const { return Slice(scoring_, hand); }
    // Every open-category option of the hand, zeros included: one per category kind.
    std::span<const EntryOption> AllOptions(int hand) const { return Slice(all_, hand); }
    // Every sub-multiset of the hand, itself included.
    std::span<const std::int16_t> SubKeeps(int hand) const { return Slice(subKeeps_, hand); }

    // The chance of rolling the hand with six dice.
    float HandChance(int hand) const { return chances_[static_cast<std::size_t>(hand)]; }

    // The hand's score in a category as the rules model gives it (solver category index 0..20).
    std::int32_t Score(int hand, int category) const {
        return scores_[static_cast<std::size_t>(hand * 21 + category)];
    }
    // The 462 x 21 scores, for the rules fingerprint.
    std::span<const std::int32_t> ScoreTable() const { return scores_; }

private:
    DiceMultisets();
    template <class T> struct Flat {
        std::vector<T> items;
        std::vector<std::uint32_t> starts{0};
    };
    template <class T> static std::span<const T> Slice(const Flat<T>& flat, int hand) {
        const auto h = static_cast<std::size_t>(hand);
        return std::span<const T>(flat.items).subspan(flat.starts[h], flat.starts[h + 1] - flat.starts[h]);
    }
    void ListOptions(int hand);
    void ListSubKeeps(int hand);

    std::vector<Keep> keeps_;
    std::vector<std::int16_t> indexByCode_; // base-7 code of the counts -> keep index
    std::vector<std::int32_t> scores_;
    std::vector<float> chances_;
    Flat<EntryOption> scoring_;
    Flat<EntryOption> all_;
    Flat<std::int16_t> subKeeps_;
};

} // namespace SixDiceGame::Solver
