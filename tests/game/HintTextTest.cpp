// The hint's words for known advice: which move is best, how the keep and the entry read, the estimate's
// note, and what a tapped category costs.
#include "game/HintText.h"

#include <gtest/gtest.h>

namespace SixDiceGame {
namespace {

// Checks how hand-made advice becomes the hint's words, without working any advice out. AdviceOf
// bundles ranked keeps and entries into an Advice, and each test feeds that to one function and
// compares the exact text or move. The shared keep masks hold one flag per die, true for a die
// that stays on the table. In these tables the keeps and the entries each stand best first.
constexpr DiceKeep KEEP_NONE{};
constexpr DiceKeep KEEP_ALL{true, true, true, true, true, true};
constexpr DiceKeep KEEP_FIRST_AND_LAST{true, false, false, false, false, true};

Advice AdviceOf(std::vector<KeepChoice> keeps, std::vector<EntryChoice> entries, bool exact = true) {
    return Advice{exact, std::move(keeps), std::move(entries)};
}

// A keep wins only when its total is strictly higher: 250 beats an entry of 240, but 240 against
// 240 gives the entry. When the top keep holds all six dice there is nothing to roll, so the entry
// wins with its own 230, even though a lower-ranked keep promises 250.
TEST(HintText, TheBestMoveIsAnEntryOnATieAndWhenTheBestKeepRollsNothing) {
    struct Case {
        const char* what;
        Advice advice;
        std::optional<Move> best;
        double total;
    };
    const Case cases[] = {
        {"a better keep", AdviceOf({{KEEP_FIRST_AND_LAST, 250.0}}, {{ScoreCategory::Sixes, 240.0}}),
         KEEP_FIRST_AND_LAST, 250.0},
        {"a tie", AdviceOf({{KEEP_NONE, 240.0}}, {{ScoreCategory::Sixes, 240.0}}), ScoreCategory::Sixes,
         240.0},
        {"keeping all six", AdviceOf({{KEEP_ALL, 260.0}, {KEEP_NONE, 250.0}}, {{ScoreCategory::Stew, 230.0}}),
         ScoreCategory::Stew, 230.0},
        {"no roll left", AdviceOf({}, {{ScoreCategory::Fours, 201.5}, {ScoreCategory::Ones, 190.0}}),
         ScoreCategory::Fours, 201.5},
        {"nothing ranked", AdviceOf({}, {}), std::nullopt, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<BestMove> best = ChooseBestMove(c.advice);
        // Stops the test on a mismatch, so that c.best below is dereferenced only when it holds a
        // move.
        ASSERT_EQ(best.has_value(), c.best.has_value());
        if (best) {
            EXPECT_EQ(best->move, *c.best);
            EXPECT_DOUBLE_EQ(best->expectedTotal, c.total);
        }
    }
}

TEST(HintText, TheBestMoveReadsAsTheFacesKeptOrTheCategoryWithItsTotal) {
    // Keeping the first and last dice keeps 6 and 5, yet the text reads "5 6": kept faces are
    // listed in ascending order, not in table order.
    const Hand hand{6, 2, 3, 3, 1, 5};
    struct Case {
        Advice advice;
        std::optional<double> progress;
        const char* text;
    };
    const Case cases[] = {
        {AdviceOf({{KEEP_FIRST_AND_LAST, 250.04}}, {{ScoreCategory::Sixes, 240.0}}), std::nullopt,
         "最佳：保留 5 6 再投\n期望总分 250.0"},
        {AdviceOf({{KEEP_NONE, 250.0}}, {{ScoreCategory::Sixes, 240.0}}), std::nullopt,
         "最佳：全部重投\n期望总分 250.0"},
        {AdviceOf({}, {{ScoreCategory::ThreeWithTwo, 199.96}}), std::nullopt,
         "最佳：记入 三带二\n期望总分 200.0"},
        {AdviceOf({}, {{ScoreCategory::ThreeWithTwo, 120.0}}, false), 0.429,
         "估算（完整解算中 42%）\n最佳：记入 三带二\n期望总分 120.0"},
        {AdviceOf({}, {{ScoreCategory::ThreeWithTwo, 120.0}}, false), std::nullopt,
         "估算（只看本回合）\n最佳：记入 三带二\n期望总分 120.0"},
        {AdviceOf({}, {}), std::nullopt, ROLL_FIRST_TEXT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BestMoveText(c.advice, hand, c.progress), c.text);
    }
}

// The percentage is cut, not rounded, so 0.999 reads 99% and a running solve does not claim to be
// complete. Values outside 0 to 1 are clamped: 1.5 reads 100% and -0.2 reads 0%.
TEST(HintText, TheSolvesProgressIsShownInWholePercentsWithinTheRange) {
    EXPECT_EQ(EstimateNote(0.0), "估算（完整解算中 0%）");
    EXPECT_EQ(EstimateNote(0.999), "估算（完整解算中 99%）");
    EXPECT_EQ(EstimateNote(1.5), "估算（完整解算中 100%）");
    EXPECT_EQ(EstimateNote(-0.2), "估算（完整解算中 0%）");
}

TEST(HintText, ATappedCategoryCostsItsShortfallAgainstTheBestMoveKeepsIncluded) {
    // The best move here is the keep at 250.0, so Sixes costs 250.0 - 244.7 = 5.3 and Ones 50.0.
    // Stew is not among the entries, which is read as already filled in.
    const Advice advice = AdviceOf({{KEEP_FIRST_AND_LAST, 250.0}},
                                   {{ScoreCategory::Sixes, 244.7}, {ScoreCategory::Ones, 200.0}});
    EXPECT_EQ(EntryCostText(advice, ScoreCategory::Sixes), "记入 六点：期望总分 244.7\n比最佳少 5.3 分");
    EXPECT_EQ(EntryCostText(advice, ScoreCategory::Ones), "记入 一点：期望总分 200.0\n比最佳少 50.0 分");
    EXPECT_EQ(EntryCostText(advice, ScoreCategory::Stew), "铁锅炖：已填写");
    const Advice entering = AdviceOf({}, {{ScoreCategory::Sixes, 244.75}});
    EXPECT_EQ(EntryCostText(entering, ScoreCategory::Sixes), "记入 六点：期望总分 244.8\n正是最佳");
}

} // namespace
} // namespace SixDiceGame
