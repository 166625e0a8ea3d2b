// The review at game over, through taps and keys, with an advisor that ranks every open category below
// the lowest-numbered one: the 复盘 button, the loss it reports, the chart's bars and the costliest turns;
// a game taken up again weighed from its first turn, and a stored game's review opened from 排行榜.
#include "FakeAdvisor.h"
#include "GamePlay.h"
#include "MemoryGameJournal.h"

#include "engine/services/Input.h"
#include "game/GameReviewText.h"
#include "game/SixDiceGameManager.h"

#include <algorithm>
#include <map>

namespace SixDiceGame::testing {
namespace {

// Plays real sessions headlessly against an advisor whose ranking is plain arithmetic, so the loss
// of a turn can be worked out by hand and compared with what the review reports. The hint source
// is handed to the manager before play, the manager collects decisions as turns are entered, and
// the review built from them is read both directly and as text and bar heights on the panel.
// Resumed and finished games get their decisions from a map keyed by game id, through a callback.
// Tests that reopen a session keep the journal, folder and map outside it, so that they outlive
// it.
constexpr const char* BUTTON = "Canvas/GameOver/Review";
constexpr const char* PANEL = "Canvas/ReviewPanel";
constexpr const char* TABLE = "Canvas/HighScorePanel";

// Every open category, worth 200 less its number: entering any but the lowest-numbered loses the
// difference. Keeps are not ranked, so that only entries are weighed.
Advice RankedByNumber(const GameState& state) {
    // Both lists start empty and only the entries are filled below, so a decision to keep dice
    // finds no ranking to be measured against.
    Advice advice{true, {}, {}};
    for (ScoreCategory cat : ALL_CATEGORIES) {
        // Bonus is not something a player enters, so it must not appear as a choice. A filled
        // category is left out too, which makes the best remaining value fall as low numbers are
        // used up.
        if (cat != ScoreCategory::Bonus && !state.scoreSheet.IsCategoryFilled(cat)) {
            // Pushed in the order of ALL_CATEGORIES, so values fall from front to back and LossOf
            // can take the front entry as the best one.
            advice.entries.push_back({cat, 200.0 - static_cast<double>(cat)});
        }
    }
    return advice;
}

// The result is dereferenced unchecked, so the session's scene must hold a manager. The reference
// belongs to that scene and must not be kept once the session is gone.
SixDiceGameManager& ManagerOf(GameSession& game) {
    return *game.Engine().GetScene().FindFirst<SixDiceGameManager>();
}

// Works the loss out without the review's own code. The choice must be a category: std::get throws
// on a kept hand, so callers filter those out first.
double LossOf(const GameDecision& decision) {
    // The state is the one before the entry, so the chosen category still counts as open and the
    // loss cannot be negative.
    const Advice advice = RankedByNumber(decision.before);
    // The 200 cancels out: (200 - best) - (200 - chosen) is chosen - best. Sixes entered while
    // Ones is open gives 5, and Ones itself gives 0.
    return static_cast<double>(std::get<ScoreCategory>(decision.choice)) -
           static_cast<double>(advice.entries.front().category);
}

TEST(ReviewPanel, AtGameOverItShowsTheLossOfEachTurnAndTheCostliestDecisions) {
    testutil::TempFolder folder;
    // The fixed seed makes the dice, and with them the whole game, repeatable.
    GameSession game{folder.Path(), GameOptions{.seed = 3}};
    auto source = std::make_shared<testutil::FakeHintSource>();
    // Set before the first roll, so that an advisor is at hand from the first decision on.
    source->advisor.SetAnswer(RankedByNumber);
    game.Engine().GetScene().FindFirst<SixDiceGameManager>()->SetHintSource(source);
    GamePlay(game).PlayWholeGame();
    ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
    ASSERT_TRUE(game.IsShown(BUTTON));

    const SixDiceGameManager& manager = *game.Engine().GetScene().FindFirst<SixDiceGameManager>();
    double expected = 0.0;
    for (const GameDecision& decision : manager.Decisions()) {
        // Decisions also hold the keeps, which carry no category and would make LossOf throw.
        if (std::holds_alternative<ScoreCategory>(decision.choice)) {
            expected += LossOf(decision);
        }
    }
    // The dereference needs an offered review, which the assertion on the button above stands for.
    const GameReview& review = *manager.Review().Offered();
    // The upper section goes first from Sixes down: Sixes loses 5 against Ones, Ones itself nothing.
    EXPECT_DOUBLE_EQ(review.lossPerTurn[0], 5.0);
    // Turns count from zero here: index 5 is the sixth turn, where Ones is entered as the lowest
    // open category.
    EXPECT_DOUBLE_EQ(review.lossPerTurn[5], 0.0);
    EXPECT_DOUBLE_EQ(review.totalLoss, expected);
    EXPECT_EQ(review.decisions.size(), 21u) << "each entry weighed, the unranked keeps left out";

    game.TapUi(BUTTON);
    ASSERT_TRUE(game.IsShown(PANEL));
    // The expected text comes from the same function the game uses, so this checks which review
    // reaches the panel and not the wording.
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Summary"), ReviewSummaryText(review));
    // The costliest list holds positions in the decisions, not the decisions themselves, hence the
    // double indexing.
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Costly1"),
              CostlyDecisionText(review.decisions[review.costliest.front()]));
    const auto worst = std::max_element(review.lossPerTurn.begin(), review.lossPerTurn.end());
    // The chart's objects are named from Turn1, while lossPerTurn starts at 0, so callers pass the
    // index plus one.
    const auto barHeight = [&](std::size_t turn) {
        return game.Object("Canvas/ReviewPanel/Card/Chart/Turn" + std::to_string(turn))
            .GetComponent<engine::RectTransform>()
            ->sizeDelta.y;
    };
    // The bars are scaled to the worst turn, which takes the full height of the chart.
    EXPECT_FLOAT_EQ(barHeight(static_cast<std::size_t>(worst - review.lossPerTurn.begin()) + 1),
                    SixDiceGame::ReviewPanel::CHART_HEIGHT);
    // Turn 1 lost 5, so its bar is 5 / worst of the full height. If the worst turn lost 10, it
    // would stand at half.
    EXPECT_FLOAT_EQ(barHeight(1), static_cast<float>(5.0 / *worst) * SixDiceGame::ReviewPanel::CHART_HEIGHT);
    // Turn 6 lost nothing and still gets a stub, so a turn without loss keeps a visible place in
    // the chart.
    EXPECT_FLOAT_EQ(barHeight(6), SixDiceGame::ReviewPanel::STUB_HEIGHT);

    // Esc closes it, back to the game-over panel.
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, engine::Key::Escape});
    // Press and release go into separate frames, so the key is seen as down for one frame.
    game.Runner().Step();
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, engine::Key::Escape});
    game.Runner().StepFrames(3);
    EXPECT_FALSE(game.IsShown(PANEL));
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
}

// Same seed and same play as the test above, but with no hint source handed in, so the missing
// button can only come from that.
TEST(ReviewPanel, WithoutAnAdvisorNoReviewIsOffered) {
    testutil::TempFolder folder;
    GameSession game{folder.Path(), GameOptions{.seed = 3}};
    GamePlay(game).PlayWholeGame();
    ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
    EXPECT_FALSE(game.IsShown(BUTTON));
}

TEST(ReviewPanel, AGameTakenUpAgainIsWeighedFromItsFirstTurn) {
    testutil::TempFolder folder;
    MemoryGameJournal journal;
    auto source = std::make_shared<testutil::FakeHintSource>();
    source->advisor.SetAnswer(RankedByNumber);
    // Declared outside both sessions, because the second one reads what the first one left.
    std::map<std::int64_t, std::vector<GameDecision>> stored;
    {
        // The first run enters Sixes and Fives, losing 5 and 4, and ends before the next turn's roll.
        GameSession first{folder.Path(), {.seed = 3, .journal = &journal}};
        ManagerOf(first).SetHintSource(source);
        GamePlay play(first);
        play.StartGame();
        play.Roll();
        play.Enter(ScoreCategory::Sixes);
        // The next turn rolls by itself after an entry, so the hand must have settled before Fives
        // is entered.
        play.WaitForAutomaticRoll();
        play.Enter(ScoreCategory::Fives);
        // Taken while the first session is still alive, under the id the journal will hand to the
        // second one.
        stored[journal.InProgress()->id] = ManagerOf(first).Decisions();
    }
    GameSession second{folder.Path(), {.seed = 3, .journal = &journal}};
    ManagerOf(second).SetHintSource(source);
    // Handed in before Continue is tapped, so the first two turns can be looked up when the game
    // resumes.
    ManagerOf(second).UseStoredDecisions([&stored](std::int64_t id) { return stored[id]; });
    second.TapUi("Canvas/MainPanel/Continue");
    // The rest in category order, each the lowest-numbered one open: none of them loses anything.
    GamePlay play(second);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat == ScoreCategory::Bonus || ManagerOf(second).IsCategoryFilled(cat)) {
            continue;
        }
        // This comes first in each round, since the resumed game also begins with a roll still to
        // come.
        play.WaitForAutomaticRoll();
        second.TapUi(ButtonPath(cat));
        if (second.TipShown()) {
            second.CloseTip(); // a zero entry, confirmed
        }
    }
    ASSERT_TRUE(second.IsShown("Canvas/GameOver"));
    const GameReview& review = *ManagerOf(second).Review().Offered();
    // Two entries come from the stored decisions and 19 from this session. Without the stored ones
    // the count would be 19.
    EXPECT_EQ(review.decisions.size(), 21u);
    EXPECT_DOUBLE_EQ(review.lossPerTurn[0], 5.0);
    EXPECT_DOUBLE_EQ(review.lossPerTurn[1], 4.0);
    // 5 for Sixes and 4 for Fives, both against the open Ones, and nothing from the later turns.
    EXPECT_DOUBLE_EQ(review.totalLoss, 9.0);
}

// The folder and the journal are declared before the session that is opened on them, so they are
// built first and destroyed last.
class StoredReview : public ::testing::Test {
protected:
    void SetUp() override {
        // Game 1 made 100 entering Sixes first, game 2 made 200 entering Fives first.
        journal.AddFinished(100, "2026-12-20 09:00");
        journal.AddFinished(200, "2026-12-21 09:00");
        // One decision on an empty sheet is enough: game 1 loses 5 and game 2 loses 4, so their
        // summaries can be told apart.
        stored[1] = {{GameState{}, ScoreCategory::Sixes}};
        stored[2] = {{GameState{}, ScoreCategory::Fives}};
        source->advisor.SetAnswer(RankedByNumber);
    }
    // Kept out of SetUp so that a test can hand in just one of the two.
    void HandInBoth() {
        ManagerOf(game).SetHintSource(source);
        ManagerOf(game).UseStoredDecisions([this](std::int64_t id) { return stored[id]; });
    }
    std::string ReviewSummaryOf(std::int64_t id) {
        return ReviewSummaryText(ReviewGame(source->advisor, stored[id]));
    }
    // Places count from 1 at the highest score, so Row(1) is game 2 with 200 and Row(2) is game 1
    // with 100.
    std::string Row(int place) { return std::string(TABLE) + "/Card/Row" + std::to_string(place); }

    testutil::TempFolder folder;
    MemoryGameJournal journal;
    GameSession game{folder.Path(), {.seed = 3, .journal = &journal}};
    std::shared_ptr<testutil::FakeHintSource> source = std::make_shared<testutil::FakeHintSource>();
    std::map<std::int64_t, std::vector<GameDecision>> stored;
};

TEST_F(StoredReview, ATappedRowOpensItsGamesReviewOverTheTableAndClosingReturnsToIt) {
    HandInBoth();
    game.TapUi("Canvas/MainPanel/HighScores");
    // Place and id differ on purpose: the second row is game 1, so a lookup by place instead of id
    // would show the wrong summary.
    game.TapUi(Row(2));
    ASSERT_TRUE(game.IsShown(PANEL));
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Title"), ReviewPanel::STORED_GAME_TITLE);
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Summary"), ReviewSummaryOf(1));
    EXPECT_GT(game.Object(PANEL).SiblingIndex(), game.Object(TABLE).SiblingIndex()) << "drawn over the table";
    game.TapUi("Canvas/ReviewPanel/Card/Close");
    EXPECT_FALSE(game.IsShown(PANEL));
    ASSERT_TRUE(game.IsShown(TABLE));

    game.TapUi(Row(1));
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Summary"), ReviewSummaryOf(2));
    // One Esc closes just the review. The table underneath must still be there.
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(game.IsShown(PANEL));
    EXPECT_TRUE(game.IsShown(TABLE));
}

TEST_F(StoredReview, EnterOpensTheReviewOfTheRowTheArrowKeysFocus) {
    HandInBoth();
    game.TapUi("Canvas/MainPanel/HighScores");
    // The focus goes 1, 2, 2, 1, 2. If Down wrapped round at the end, the same keys would finish
    // on row 1 and open game 2.
    for (engine::Key key : {engine::Key::Down, engine::Key::Down, engine::Key::Down, engine::Key::Up,
                            engine::Key::Down, engine::Key::Enter}) {
        game.PressKey(key);
    }
    ASSERT_TRUE(game.IsShown(PANEL));
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Summary"), ReviewSummaryOf(1))
        << "stopped at the last row";
    // With the review open, Enter closes it and leaves the table.
    game.PressKey(engine::Key::Enter);
    EXPECT_FALSE(game.IsShown(PANEL));
    ASSERT_TRUE(game.IsShown(TABLE));
    game.PressKey(engine::Key::Escape);
    game.TapUi("Canvas/MainPanel/HighScores");
    game.PressKey(engine::Key::Enter);
    EXPECT_FALSE(game.IsShown(TABLE)) << "reopened, the table has no row focused: Enter closes it";
    EXPECT_FALSE(game.IsShown(PANEL));
}

TEST_F(StoredReview, WithoutAnAdvisorOrStoredDecisionsTheRowsOpenNothing) {
    // Each round withholds one half: first the advisor is missing and the decisions are there,
    // then the other way round.
    for (bool advisor : {false, true}) {
        SCOPED_TRACE(advisor);
        ManagerOf(game).SetHintSource(advisor ? source : nullptr);
        ManagerOf(game).UseStoredDecisions(advisor ? SixDiceGameManager::StoredDecisions{}
                                                   : [this](std::int64_t id) { return stored[id]; });
        game.TapUi("Canvas/MainPanel/HighScores");
        game.TapUi(Row(1));
        // The row is tried by keys as well as by tap, since both ways can open a review.
        game.PressKey(engine::Key::Down);
        game.PressKey(engine::Key::Enter);
        EXPECT_FALSE(game.IsShown(PANEL));
        game.PressKey(engine::Key::Escape);
    }
}

} // namespace
} // namespace SixDiceGame::testing
