// Enumeration of satisfying combinations, permutation counts and the rarity order.
#include "rules/CategoryCombos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace SixDiceGame;
using C = ScoreCategory;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each count can be worked out by hand from the 462 unordered throws of six dice. A face category
// takes those holding its face at least once: 462 less the 210 built from the other five faces
// gives 252. Kinds mean "at least", so ThreeOfAKind leaves out only the 141 throws where no face
// comes three times. ThreeWithTwo takes 3+2+1 (120), 3+3 (15) and 4+2 (30), 165 in all.
TEST(CategoryCombos, SatisfyingCombinationCountsPerCategory) {
    const std::map<ScoreCategory, std::size_t> expected = {
        {C::Ones, 252},
        {C::Twos, 252},
        {C::Threes, 252},
        {C::Fours, 252},
        {C::Fives, 252},
        {C::Sixes, 252},
        {C::Bonus, 0},
        {C::ThreeOfAKind, 321},
        {C::FourOfAKind, 126},
        {C::FiveOfAKind, 36},
        {C::SixOfAKind, 6},
        {C::ThreeWithTwo, 165},
        {C::FourWithTwo, 30},
        {C::Airplane, 4},
        {C::ThreePairs, 20},
        {C::ContinuousThreePairs, 4},
        {C::DoubleThreeOfAKind, 15},
        {C::SmallStraight, 51},
        {C::BigStraight, 11},
        {C::FullStraight, 1},
        {C::DiceDao, 462},
        {C::Stew, 462},
    };
    // A category without an entry in the table makes at() throw, so a new one fails here until its
    // count is added.
    for (ScoreCategory cat : ALL_CATEGORIES) {
        SCOPED_TRACE(CategoryEnumeratorName(cat));
        EXPECT_EQ(GetAllCombos(cat).size(), expected.at(cat));
    }
    EXPECT_THAT(GetAllCombos(ScoreCategory{23}), IsEmpty());
}

TEST(CategoryCombos, CombinationsComeAscendingAndInLexicographicOrder) {
    const std::vector<Combo> all = GetAllCombos(C::Stew);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // In a sorted list equal combinations are neighbours, so finding no equal pair proves there
    // are no duplicates.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (const Combo& combo : all) {
        ASSERT_TRUE(std::is_sorted(combo.begin(), combo.end()));
    }
    EXPECT_THAT(GetAllCombos(C::Airplane), ElementsAre(Combo{1, 2, 2, 2, 2, 3}, Combo{2, 3, 3, 3, 3, 4},
                                                       Combo{3, 4, 4, 4, 4, 5}, Combo{4, 5, 5, 5, 5, 6}));
}

// The count is 6! divided by the factorial of each face's number of dice: 1,1,1,2,2,3 gives 720 /
// (3! * 2! * 1!) = 60.
TEST(CategoryCombos, PermutationCountsCoverEveryThrowOfSixDice) {
    EXPECT_EQ(GetPermutationCount(Combo{1, 2, 3, 4, 5, 6}), 720);
    EXPECT_EQ(GetPermutationCount(Combo{1, 1, 2, 2, 3, 3}), 90);
    EXPECT_EQ(GetPermutationCount(Combo{4, 4, 4, 4, 4, 4}), 1);
    EXPECT_EQ(GetPermutationCount(Combo{1, 1, 1, 2, 2, 3}), 60);
    int throws = 0;
    // Stew accepts all 462 combinations, so their orderings must add up to every ordered throw
    // exactly once.
    for (const Combo& combo : GetAllCombos(C::Stew)) {
        throws += GetPermutationCount(combo);
    }
    EXPECT_EQ(throws, 46656); // 6^6
}

TEST(CategoryCombos, Factorial) {
    EXPECT_EQ(Factorial(-3), 1);
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(6), 720);
    // 12! is the largest factorial that fits a signed 32-bit integer.
    EXPECT_EQ(Factorial(12), 479001600);
}

TEST(CategoryCombos, RarestFirstThenLexicographic) {
    const auto firstFive = [](ScoreCategory cat) {
        std::vector<Combo> sorted = SortCombosByRarity(GetAllCombos(cat));
        // Cuts the list to five; a shorter one would be padded with default combinations, but each
        // category used below has far more.
        sorted.resize(5);
        return sorted;
    };
    // Six equal dice have one ordering and come first; a five-and-one split has six, and those
    // ties fall back to lexicographic order.
    EXPECT_THAT(firstFive(C::Twos), ElementsAreArray(std::vector<Combo>{{2, 2, 2, 2, 2, 2},
                                                                        {1, 1, 1, 1, 1, 2},
                                                                        {1, 2, 2, 2, 2, 2},
                                                                        {2, 2, 2, 2, 2, 3},
                                                                        {2, 2, 2, 2, 2, 4}}));
    // Four-and-two has 15 orderings, fewer than three-and-three with 20 or three-two-one with 60,
    // so it leads.
    EXPECT_THAT(firstFive(C::ThreeWithTwo), ElementsAreArray(std::vector<Combo>{{1, 1, 1, 1, 2, 2},
                                                                                {1, 1, 1, 1, 3, 3},
                                                                                {1, 1, 1, 1, 4, 4},
                                                                                {1, 1, 1, 1, 5, 5},
                                                                                {1, 1, 1, 1, 6, 6}}));
    // A run of four with one face tripled has 120 orderings; two doubled faces give 180.
    EXPECT_THAT(firstFive(C::SmallStraight), ElementsAreArray(std::vector<Combo>{{1, 1, 1, 2, 3, 4},
                                                                                 {1, 2, 2, 2, 3, 4},
                                                                                 {1, 2, 3, 3, 3, 4},
                                                                                 {1, 2, 3, 4, 4, 4},
                                                                                 {2, 2, 2, 3, 4, 5}}));
}

TEST(CategoryCombos, SortingCopiesAndKeepsEveryCombination) {
    const std::vector<Combo> combos = GetAllCombos(C::ThreeOfAKind);
    const std::vector<Combo> sorted = SortCombosByRarity(combos);
    EXPECT_EQ(combos, GetAllCombos(C::ThreeOfAKind));
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), combos.begin(), combos.end()));
    // Compares counts alone, so combinations of equal rarity pass in either order.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const Combo& a, const Combo& b) {
        return GetPermutationCount(a) < GetPermutationCount(b);
    }));
    EXPECT_THAT(SortCombosByRarity({}), IsEmpty());
}
