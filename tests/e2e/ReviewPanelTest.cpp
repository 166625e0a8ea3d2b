// The review at game over, through taps and keys, with an advisor that ranks every open category below
// the lowest-numbered one: the 复盘 button, the loss it reports, the chart's bars and the costliest turns.
#include "FakeAdvisor.h"
#include "GamePlay.h"

#include "engine/services/Input.h"
#include "game/GameReviewText.h"
#include "game/SixDiceGameManager.h"

#include <algorithm>

namespace SixDiceGame::testing {
namespace {

constexpr const char* BUTTON = "Canvas/GameOver/Review";
constexpr const char* PANEL = "Canvas/ReviewPanel";

// Every open category, worth 200 less its number: entering any but the lowest-numbered loses the
// difference. Keeps are not ranked, so that only entries are weighed.
Advice RankedByNumber(const GameState& state) {
    Advice advice{true, {}, {}};
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat != ScoreCategory::Bonus && !state.scoreSheet.IsCategoryFilled(cat)) {
            advice.entries.push_back({cat, 200.0 - static_cast<double>(cat)});
        }
    }
    return advice;
}

double LossOf(const GameDecision& decision) {
    const Advice advice = RankedByNumber(decision.before);
    return static_cast<double>(std::get<ScoreCategory>(decision.choice)) -
           static_cast<double>(advice.entries.front().category);
}

TEST(ReviewPanel, AtGameOverItShowsTheLossOfEachTurnAndTheCostliestDecisions) {
    testutil::TempFolder folder;
    GameSession game{folder.Path(), GameOptions{.seed = 3}};
    auto source = std::make_shared<testutil::FakeHintSource>();
    source->advisor.SetAnswer(RankedByNumber);
    game.Engine().GetScene().FindFirst<SixDiceGameManager>()->SetHintSource(source);
    GamePlay(game).PlayWholeGame();
    ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
    ASSERT_TRUE(game.IsShown(BUTTON));

    const SixDiceGameManager& manager = *game.Engine().GetScene().FindFirst<SixDiceGameManager>();
    double expected = 0.0;
    for (const GameDecision& decision : manager.Decisions()) {
        if (std::holds_alternative<ScoreCategory>(decision.choice)) {
            expected += LossOf(decision);
        }
    }
    const GameReview& review = *manager.Review().Offered();
    // The upper section goes first from Sixes down: Sixes loses 5 against Ones, Ones itself nothing.
    EXPECT_DOUBLE_EQ(review.lossPerTurn[0], 5.0);
    EXPECT_DOUBLE_EQ(review.lossPerTurn[5], 0.0);
    EXPECT_DOUBLE_EQ(review.totalLoss, expected);
    EXPECT_EQ(review.decisions.size(), 21u) << "each entry weighed, the unranked keeps left out";

    game.TapUi(BUTTON);
    ASSERT_TRUE(game.IsShown(PANEL));
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Summary"), ReviewSummaryText(review));
    EXPECT_EQ(game.TextOf("Canvas/ReviewPanel/Card/Costly1"),
              CostlyDecisionText(review.decisions[review.costliest.front()]));
    const auto worst = std::max_element(review.lossPerTurn.begin(), review.lossPerTurn.end());
    const auto barHeight = [&](std::size_t turn) {
        return game.Object("Canvas/ReviewPanel/Card/Chart/Turn" + std::to_string(turn))
            .GetComponent<engine::RectTransform>()
            ->sizeDelta.y;
    };
    EXPECT_FLOAT_EQ(barHeight(static_cast<std::size_t>(worst - review.lossPerTurn.begin()) + 1),
                    SixDiceGame::ReviewPanel::CHART_HEIGHT);
    EXPECT_FLOAT_EQ(barHeight(1), static_cast<float>(5.0 / *worst) * SixDiceGame::ReviewPanel::CHART_HEIGHT);
    EXPECT_FLOAT_EQ(barHeight(6), SixDiceGame::ReviewPanel::STUB_HEIGHT);

    // Esc closes it, back to the game-over panel.
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, engine::Key::Escape});
    game.Runner().Step();
    game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, engine::Key::Escape});
    game.Runner().StepFrames(3);
    EXPECT_FALSE(game.IsShown(PANEL));
    EXPECT_TRUE(game.IsShown("Canvas/GameOver"));
}

TEST(ReviewPanel, WithoutAnAdvisorNoReviewIsOffered) {
    testutil::TempFolder folder;
    GameSession game{folder.Path(), GameOptions{.seed = 3}};
    GamePlay(game).PlayWholeGame();
    ASSERT_TRUE(game.IsShown("Canvas/GameOver"));
    EXPECT_FALSE(game.IsShown(BUTTON));
}

} // namespace
} // namespace SixDiceGame::testing
