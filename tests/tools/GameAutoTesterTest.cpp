// The auto-player: its choice of category, whole games on the real scene replayed against the rules,
// its entries and ends reported as data, a full sheet, missing components, and seeded runs that repeat
// line for line.
#include "FakeAdvisor.h"
#include "GameFixture.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/SixDiceGameManager.h"
#include "tools/GameAutoTester.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>

namespace SixDiceGame::testing {
namespace {

using engine::LogLevel;
using engine::LogLine;

// ChooseAutoPlayCategory asks whether a category is already filled, so the set of open ones is
// turned round here. The set is captured by value because the returned function outlives the
// parameter.
std::function<bool(ScoreCategory)> OpenOnly(std::set<ScoreCategory> open) {
    return [open](ScoreCategory cat) { return !open.contains(cat); };
}

TEST(ChooseAutoPlayCategory, BestScoreSmallerCategoryOnTiesZeroInSmallestOpen) {
    struct Case {
        const char* what;
        Hand hand;
        std::set<ScoreCategory> open;
        std::optional<AutoPlayChoice> expected;
    };
    // The bonus is in this set as well, so the first case offers it along with the others.
    std::set<ScoreCategory> all(ALL_CATEGORIES.begin(), ALL_CATEGORIES.end());
    // The sets sort by enumerator value, so the order in which a case lists its categories has no
    // effect. With hand 3, 3, 3, 5, 5, 5 the double triple's 85 beats everything else; with just
    // Stew and DiceDao open, both give 24 and the smaller enumerator wins. forcedZero marks a 0
    // entered because nothing open scores, unlike an empty result, which means there is nothing to
    // enter.
    const std::vector<Case> cases = {
        {"highest wins",
         {3, 3, 3, 5, 5, 5},
         all,
         AutoPlayChoice{ScoreCategory::DoubleThreeOfAKind, 85, false}},
        {"tie of 24 goes to the smaller value",
         {3, 3, 3, 5, 5, 5},
         {ScoreCategory::Stew, ScoreCategory::DiceDao},
         AutoPlayChoice{ScoreCategory::DiceDao, 24, false}},
        {"nothing scores: 0 in the smallest open",
         {1, 2, 3, 4, 5, 6},
         {ScoreCategory::SixOfAKind, ScoreCategory::FiveOfAKind},
         AutoPlayChoice{ScoreCategory::FiveOfAKind, 0, true}},
        {"the bonus is never chosen", {1, 2, 3, 4, 5, 6}, {ScoreCategory::Bonus}, std::nullopt},
        {"nothing open", {1, 2, 3, 4, 5, 6}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto choice = ChooseAutoPlayCategory(DiceAnalysis(c.hand), OpenOnly(c.open));
        // This has to stop the test on a mismatch, since the lines below read the expected value
        // whenever a choice was made.
        ASSERT_EQ(choice.has_value(), c.expected.has_value());
        if (choice) {
            EXPECT_EQ(choice->category, c.expected->category);
            EXPECT_EQ(choice->score, c.expected->score);
            EXPECT_EQ(choice->forcedZero, c.expected->forcedZero);
        }
    }
}

class AutoPlayGame : public ::testing::Test {
protected:
    // Starts a game from the title panel, as a player would, and puts a tester in the scene.
    GameAutoTester& StartGameWithTester(GameSession& game) {
        game.TapUi("Canvas/MainPanel/Yes");
        auto& tester = game.Runner().GetScene().CreateObject("Tester").AddComponent<GameAutoTester>();
        // The log is emptied after the game has started, so tests that count or compare lines see
        // what happens from here on.
        game.Runner().Log().Clear();
        return tester;
    }

    // Every category entered for 0, so that the game is over before the tester starts.
    static void FillTheSheetWithZeros(GameSession& game) {
        // The pointer is used unchecked, so the session must already hold the game scene with its
        // manager.
        auto* manager = game.Runner().GetScene().FindFirst<SixDiceGameManager>();
        for (ScoreCategory cat : ALL_CATEGORIES) {
            // The bonus is settled from the other scores and not entered, so 21 zeros are enough
            // to end the game.
            if (cat != ScoreCategory::Bonus) {
                manager->ApplyScore(cat, 0);
            }
        }
    }

    // The ASSERT needs a function that returns void, and its failure leaves just this helper: the
    // calling test goes on. A run that ends inside StartAutoPlay is also handled, because its
    // handle is then no longer running when the condition is checked.
    static void RunToEnd(GameSession& game, GameAutoTester& tester) {
        const engine::RoutineHandle run = tester.StartAutoPlay();
        ASSERT_TRUE(game.Runner().RunUntil([&] { return !tester.IsRoutineRunning(run); }, 600.0));
    }

    // The fixture, and this folder with it, is made anew for each test. Sessions created in a loop
    // within one test share the folder, one after the other.
    testutil::TempFolder folder;
};

// The text must start with HAND_PREFIX, because that many characters are cut off unseen. After "3,
// 5" the loop reads 3, skips the comma and space, reads 5 and then fails at the end of the text. A
// line without numbers gives an empty hand.
Hand ParseHand(const std::string& text) {
    Hand hand;
    std::istringstream in(text.substr(std::string(GameAutoTester::HAND_PREFIX).size()));
    for (int value = 0; in >> value; in.ignore(2)) {
        hand.push_back(value);
    }
    return hand;
}

// Replays the run's log against the rules: every entry is the choice for the hand logged before it.
TEST_F(AutoPlayGame, FromAnEmptySheetEntersTwentyOneCategoriesAsTheRulesChoose) {
    for (std::uint32_t seed : {1u, 42u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameSession game(folder.Path(), {.seed = seed});
        RunToEnd(game, StartGameWithTester(game));
        // This sheet is filled from the log alone, so the choices are recomputed without asking
        // the game what it has recorded.
        ScoreSheet model;
        Hand hand;
        int entries = 0;
        for (const LogLine& line : game.Runner().Log().Lines()) {
            if (line.text.starts_with(GameAutoTester::HAND_PREFIX)) {
                // The hand is kept until the next entry line, which is then judged against it. An
                // entry with no hand logged before it would be judged against an old or empty one.
                hand = ParseHand(line.text);
                ASSERT_EQ(hand.size(), 6u) << line.text;
            } else if (line.text.starts_with("=> ")) {
                const auto choice = ChooseAutoPlayCategory(
                    DiceAnalysis(hand), [&](ScoreCategory cat) { return model.IsCategoryFilled(cat); });
                ASSERT_TRUE(choice);
                EXPECT_EQ(line.text, fmt::format("=> 选择类别: {0}, 得分: {1}",
                                                 CategoryEnumeratorName(choice->category), choice->score));
                // The category is marked filled after the comparison, so the next turn chooses
                // among what is left.
                model.SetScore(choice->category, choice->score);
                ++entries;
            }
        }
        EXPECT_EQ(entries, 21);
        // The model never settles its bonus, so it stops at 21 filled and not 22.
        EXPECT_EQ(model.GetFilledCount(), 21);
        EXPECT_TRUE(game.Runner().Log().Contains(LogLevel::Info, "=== 自动测试开始 ==="));
        EXPECT_TRUE(
            game.Runner().Log().Contains(LogLevel::Info, "游戏结束！所有类别已填满。共进行了 21 回合。"));
        EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
        // Because the bonus is unsettled in the model, it is added by hand to match the final
        // score in the log.
        EXPECT_TRUE(game.Runner().Log().Contains(
            LogLevel::Info,
            "游戏已经结束，获得分数：" + std::to_string(model.GetTotalScore() + model.GetBonusScore())));
    }
}

// What a run reports, as its callbacks receive it.
struct RunReport {
    std::vector<AutoPlayEntry> entries;
    std::vector<AutoPlayEnd> ends;

    // The callbacks hold a pointer to this report, so it must stay where it is and outlive the
    // runs it listens to. Both callbacks are replaced, so a tester reports to one listener at a
    // time.
    void Listen(GameAutoTester& tester) {
        tester.onEntry = [this](const AutoPlayEntry& entry) { entries.push_back(entry); };
        tester.onEnd = [this](AutoPlayEnd end) { ends.push_back(end); };
    }
};

// The data says what the log says, entry for entry, and the sheet it builds is the game's own.
TEST_F(AutoPlayGame, ReportsEveryEntryAsDataAsItLogsIt) {
    for (std::uint32_t seed : {1u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameSession game(folder.Path(), {.seed = seed});
        GameAutoTester& tester = StartGameWithTester(game);
        RunReport report;
        report.Listen(tester);
        RunToEnd(game, tester);
        // Comparing the whole vector rules out a second end report as well as a wrong one.
        EXPECT_EQ(report.ends, std::vector<AutoPlayEnd>{AutoPlayEnd::Finished});
        ASSERT_EQ(report.entries.size(), 21u);

        std::vector<std::string> logged;
        for (const LogLine& line : game.Runner().Log().Lines()) {
            // Other lines of the run are left out, which leaves pairs of a hand and the entry made
            // from it.
            if (line.text.starts_with(GameAutoTester::HAND_PREFIX) || line.text.starts_with("=> ")) {
                logged.push_back(line.text);
            }
        }
        std::vector<std::string> reported;
        ScoreSheet sheet;
        for (std::size_t i = 0; i < report.entries.size(); ++i) {
            const AutoPlayEntry& entry = report.entries[i];
            // Turns count from 1, while the index counts from 0.
            EXPECT_EQ(entry.turn, static_cast<std::int32_t>(i + 1));
            const auto choice = ChooseAutoPlayCategory(
                DiceAnalysis(entry.hand), [&](ScoreCategory cat) { return sheet.IsCategoryFilled(cat); });
            ASSERT_TRUE(choice);
            EXPECT_EQ(entry.choice.category, choice->category) << "entry " << i + 1;
            EXPECT_EQ(entry.choice.score, choice->score) << "entry " << i + 1;
            // The two lines are rebuilt from the reported data in the order in which the run
            // writes them. The later comparison of the full vectors then fails on a missing, extra
            // or reordered line too.
            reported.push_back(fmt::format("{}{}", GameAutoTester::HAND_PREFIX, fmt::join(entry.hand, ", ")));
            reported.push_back(fmt::format("=> 选择类别: {0}, 得分: {1}",
                                           CategoryEnumeratorName(choice->category), choice->score));
            // The sheet takes the category and score as reported, so its total tests the data and
            // not the recomputed choice.
            sheet.SetScore(entry.choice.category, entry.choice.score);
            sheet.SettleBonus();
        }
        EXPECT_EQ(reported, logged);
        // Settling the bonus fills the 22nd category, and the total now includes it. That is why
        // this test adds no separate bonus to the final score, unlike the replay from the log.
        EXPECT_EQ(sheet.GetFilledCount(), 22);
        EXPECT_TRUE(game.Runner().Log().Contains(LogLevel::Info, "游戏已经结束，获得分数：" +
                                                                     std::to_string(sheet.GetTotalScore())));
    }
}

TEST_F(AutoPlayGame, EveryRunReportsHowItEndedOnce) {
    GameSession game(folder.Path());
    GameAutoTester& tester = StartGameWithTester(game);
    FillTheSheetWithZeros(game);
    RunReport report;
    report.Listen(tester);
    RunToEnd(game, tester);
    EXPECT_EQ(report.ends, std::vector<AutoPlayEnd>{AutoPlayEnd::Finished}) << "a full sheet: at once";
    EXPECT_TRUE(report.entries.empty());

    // The first tap leaves the game-over panel and the second starts a new game from the title.
    // The same tester is used again, so it must survive the restart.
    game.TapUi("Canvas/GameOver/Yes");
    game.TapUi("Canvas/MainPanel/Yes");
    // Assigning an empty report clears it in place. Its address stays the same, so callbacks that
    // point to it remain valid.
    report = {};
    report.Listen(tester);
    const engine::RoutineHandle run = tester.StartAutoPlay();
    // Waiting for the first entry makes sure that the run is under way before its components
    // disappear.
    ASSERT_TRUE(game.Runner().RunUntil([&] { return !report.entries.empty(); }, 60.0));
    // The manager and the roller leave in the middle of the game.
    game.Runner().GetScene().FindFirst<SixDiceGameManager>()->Owner().Destroy();
    ASSERT_TRUE(game.Runner().RunUntil([&] { return !tester.IsRoutineRunning(run); }, 60.0));
    // The run has to notice the loss and end by itself. The single entry shows that nothing more
    // was entered after the manager had gone.
    EXPECT_EQ(report.ends, std::vector<AutoPlayEnd>{AutoPlayEnd::MissingComponents});
    EXPECT_EQ(report.entries.size(), 1u);
}

// What the run logged as the hand before an entry, and what the table showed as it entered.
class EntryWatch final : public engine::LogSink {
public:
    // The session is held by reference and must outlive the watch.
    explicit EntryWatch(GameSession& game) : game_(game) {}

    struct Entry {
        Hand logged;
        Hand onTable;
        bool turning;
    };

    void Write(LogLevel, std::string_view text) override {
        if (text.starts_with(GameAutoTester::HAND_PREFIX)) {
            // The hand is parsed when its line arrives and kept for the entry line that follows,
            // so both halves of an Entry belong to the same turn.
            logged_ = ParseHand(std::string(text));
        } else if (text.starts_with("=> ")) { // written just before the entry, in the same step
            entries.push_back({logged_, game_.FacesOnTable(), game_.Roller().IsRotating()});
        }
    }

    std::vector<Entry> entries;

private:
    GameSession& game_;
    Hand logged_;
};

// After every entry the game rolls by itself; the run must wait for that roll, never ask for one of its
// own on top of it, and enter only the faces that landed.
TEST_F(AutoPlayGame, EntersTheFacesOnTheTableAndLeavesEachLaterRollToTheGame) {
    for (std::uint32_t seed : {2u, 9u, 31u}) {
        // With no delay the tester goes on right after an entry, when the game's own roll may
        // still be turning. That is where a missing wait would show, while the half second covers
        // the paced run.
        for (float stepDelay : {0.5f, 0.0f}) {
            SCOPED_TRACE(fmt::format("seed {}, step delay {}", seed, stepDelay));
            GameSession game(folder.Path(), {.seed = seed});
            GameAutoTester& tester = StartGameWithTester(game);
            tester.stepDelay = stepDelay;
            EntryWatch watch(game);
            game.Engine().GetLog().AddSink(watch);
            RunToEnd(game, tester);
            // The log refers to the watch, which is destroyed before the game. It is taken out
            // before the ASSERT below, which could leave the test early.
            game.Engine().GetLog().RemoveSink(watch);
            ASSERT_EQ(watch.entries.size(), 21u);
            for (std::size_t i = 0; i < watch.entries.size(); ++i) {
                const EntryWatch::Entry& entry = watch.entries[i];
                EXPECT_FALSE(entry.turning) << "entry " << i + 1;
                EXPECT_EQ(entry.logged, entry.onTable) << "entry " << i + 1;
            }
            // The log was cleared after the game started, so the one line belongs to the roll that
            // the tester asks for on the first turn. The rolls after entries do not write it. A
            // roll requested while dice are turning would leave the warning counted on the next
            // line.
            EXPECT_EQ(game.Runner().Log().Count(LogLevel::Info, "正在扔骰子"), 1u) << "only the first roll";
            EXPECT_EQ(game.Runner().Log().Count(LogLevel::Warning, "骰子正在转动中"), 0u);
        }
    }
}

// The ad manager's lines ("[hh:mm:ss.mmm] ...") follow its network thread's real timing, not the seed.
bool IsAdManagerLine(const LogLine& line) {
    // The length is checked first because the second character is read. The cast is needed since
    // bytes of Chinese text can be negative as char, which isdigit does not accept.
    return line.text.size() > 1 && line.text[0] == '[' &&
           std::isdigit(static_cast<unsigned char>(line.text[1]));
}

// An advisor that keeps the 6s while a roll is left and then enters the lowest-numbered open category.
Advice KeepSixesThenLowestCategory(const GameState& state) {
    // The open categories are listed in enumerator order with equal values, so the first one is
    // the entry expected. While a roll is left, the keep is worth 200 against their 100, which
    // makes rolling again the better advice.
    Advice advice{true, {}, {}};
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat != ScoreCategory::Bonus && !state.scoreSheet.IsCategoryFilled(cat)) {
            advice.entries.push_back({cat, 100.0});
        }
    }
    if (state.rolls.CanRoll()) {
        DiceKeep sixes{};
        for (std::size_t die = 0; die < sixes.size(); ++die) {
            // A hand without a 6 gives a keep of no dice, so all six are rolled again.
            sixes[die] = state.lastDiceValues[die] == 6;
        }
        advice.keeps.push_back({sixes, 200.0});
    }
    return advice;
}

TEST_F(AutoPlayGame, WithAnAdvisorItLocksTheAdvisedKeepsRollsAgainAndEntersTheAdvisedCategory) {
    GameSession game(folder.Path(), {.seed = 7});
    GameAutoTester& tester = StartGameWithTester(game);
    // The test keeps its own share of the advisor, because the states it was asked about are read
    // after the run.
    auto advisor = std::make_shared<testutil::FakeAdvisor>(KeepSixesThenLowestCategory);
    tester.advisor = advisor;
    std::vector<AutoPlayEntry> entries;
    tester.onEntry = [&](const AutoPlayEntry& entry) { entries.push_back(entry); };
    RunToEnd(game, tester);
    ASSERT_EQ(entries.size(), 21u);
    // The entries must follow ALL_CATEGORIES with the bonus left out, so the index advances just
    // for categories that can be entered. It stays below 21, the size asserted above.
    std::size_t next = 0;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat != ScoreCategory::Bonus) {
            EXPECT_EQ(entries[next++].choice.category, cat) << "the advisor's entry, not the greedy one";
        }
    }
    // Every turn rolls three times, and the 6s of each hand it kept from stay on the table.
    int keptFrom = 0;
    // Neighbouring questions are compared as the state before and after a roll, so the loop starts
    // at the second one.
    for (std::size_t i = 1; i < advisor->asked.size(); ++i) {
        const GameState& before = advisor->asked[i - 1];
        const GameState& after = advisor->asked[i];
        // A pair that crosses into a new turn, or that shows the same roll twice, has no kept dice
        // to compare.
        if (after.turn != before.turn || after.rolls.currentRollCount == before.rolls.currentRollCount) {
            continue;
        }
        ++keptFrom;
        EXPECT_EQ(after.rolls.currentRollCount, before.rolls.currentRollCount + 1);
        for (std::size_t die = 0; die < 6; ++die) {
            if (before.lastDiceValues[die] == 6) {
                EXPECT_EQ(after.lastDiceValues[die], 6) << "turn " << after.turn << " die " << die + 1;
            }
        }
    }
    // Each turn has two such steps, from roll 1 to 2 and from 2 to 3, which makes 42. The count
    // also proves that the loop above did not skip its checks.
    EXPECT_EQ(keptFrom, 21 * 2);
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
}

// Keeps the last five dice after the first roll and the first five after the second: die 6 must be
// unlocked before die 1 is locked, since a sixth lock is refused with a tip that takes the next tap.
Advice LastFiveThenFirstFive(const GameState& state) {
    // The entries come from the other advisor; only the keeps are replaced, and only while a roll
    // is left.
    Advice advice = KeepSixesThenLowestCategory(state);
    if (state.rolls.CanRoll()) {
        // The count is 1 after the first roll, so dice 2 to 6 are kept then and dice 1 to 5 after
        // the second.
        const bool first = state.rolls.currentRollCount == 1;
        advice.keeps = {{first ? DiceKeep{false, true, true, true, true, true}
                               : DiceKeep{true, true, true, true, true, false},
                         200.0}};
    }
    return advice;
}

TEST_F(AutoPlayGame, WithAnAdvisorItUnlocksBeforeItLocksSoOneKeepOfFiveFollowsAnother) {
    GameSession game(folder.Path(), {.seed = 3});
    GameAutoTester& tester = StartGameWithTester(game);
    auto advisor = std::make_shared<testutil::FakeAdvisor>(LastFiveThenFirstFive);
    tester.advisor = advisor;
    RunToEnd(game, tester);
    int checked = 0;
    for (std::size_t i = 1; i < advisor->asked.size(); ++i) {
        const GameState& before = advisor->asked[i - 1];
        const GameState& after = advisor->asked[i];
        // Only the step from roll 2 to roll 3 follows the change of keep. Dice 1 to 5 must come
        // through it unchanged; had the lock on die 1 been refused, that die would have been
        // rolled again and could differ.
        if (after.turn != before.turn || after.rolls.currentRollCount != 3 ||
            before.rolls.currentRollCount != 2) {
            continue;
        }
        ++checked;
        for (std::size_t die = 0; die < 5; ++die) {
            EXPECT_EQ(after.lastDiceValues[die], before.lastDiceValues[die])
                << "turn " << after.turn << ": die " << die + 1 << " was kept";
        }
    }
    // One comparison for each of the 21 turns shows that no turn ended before its third roll.
    EXPECT_EQ(checked, 21);
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
}

TEST_F(AutoPlayGame, SameSeedSameLinesOtherSeedOtherGame) {
    std::vector<std::vector<LogLine>> runs;
    // Seed 7 runs twice to show that a game repeats, and seed 8 shows that the seed really changes
    // it. Each session ends before the next begins.
    for (std::uint32_t seed : {7u, 7u, 8u}) {
        GameSession game(folder.Path(), {.seed = seed});
        RunToEnd(game, StartGameWithTester(game));
        // The lines are copied, since the session and its log are gone after this pass and the
        // filter must change the list.
        std::vector<LogLine> lines = game.Runner().Log().Lines();
        std::erase_if(lines, IsAdManagerLine);
        runs.push_back(lines);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST_F(AutoPlayGame, FullSheetEndsAtOnceWithNoTurns) {
    GameSession game(folder.Path());
    GameAutoTester& tester = StartGameWithTester(game);
    FillTheSheetWithZeros(game);
    // Filling the sheet may write lines of its own after the first clearing, and the comparison
    // below is with the full log.
    game.Runner().Log().Clear();
    const engine::RoutineHandle run = tester.StartAutoPlay();
    // No step is run between the start and this check, so the run must end inside StartAutoPlay
    // itself.
    EXPECT_FALSE(tester.IsRoutineRunning(run));
    const std::vector<LogLine> expected = {{LogLevel::Info, "=== 自动测试开始 ==="},
                                           {LogLevel::Info, "游戏结束！所有类别已填满。共进行了 0 回合。"}};
    EXPECT_EQ(game.Runner().Log().Lines(), expected);
}

TEST(AutoPlayComponents, EitherMissingLogsTheErrorAndNothingElse) {
    struct Case {
        const char* what;
        bool manager;
        bool roller;
    };
    // The three ways of lacking a component are listed; the case with both present is what the
    // AutoPlayGame tests play.
    for (const Case& c :
         {Case{"neither", false, false}, Case{"no roller", true, false}, Case{"no manager", false, true}}) {
        SCOPED_TRACE(c.what);
        testutil::TempFolder folder;
        engine::headless::HeadlessRunner runner({.dataFolder = folder.Path()});
        engine::SceneObject& object = runner.GetScene().CreateObject("Game");
        if (c.manager) {
            object.AddComponent<SixDiceGameManager>();
        }
        if (c.roller) {
            object.AddComponent<SimpleDiceController>();
        }
        // The step lets the added components start up. Whatever they log is then dropped, so the
        // expected list holds the tester's line alone.
        runner.Step();
        runner.Log().Clear();
        auto& tester = object.AddComponent<GameAutoTester>();
        std::vector<AutoPlayEnd> ends;
        // The callback is set before the start because the end is reported during StartAutoPlay,
        // not in a later step.
        tester.onEnd = [&](AutoPlayEnd end) { ends.push_back(end); };
        EXPECT_FALSE(tester.IsRoutineRunning(tester.StartAutoPlay()));
        EXPECT_EQ(ends, std::vector<AutoPlayEnd>{AutoPlayEnd::MissingComponents});
        const std::vector<LogLine> expected = {
            {LogLevel::Error, "未找到 GameManager 或 DiceController，测试无法开始。"}};
        EXPECT_EQ(runner.Log().Lines(), expected);
    }
}

} // namespace
} // namespace SixDiceGame::testing
