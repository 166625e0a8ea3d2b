// The hint (the best move for the hand on the table, the cost of a tapped category), the decisions of
// the game kept for its review, and the review of a stored game.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "game/HintText.h"
#include "game/LockedDice.h"
#include "game/SimpleDiceController.h"

namespace SixDiceGame {
namespace {

constexpr float SOLVE_PROGRESS_SECONDS = 0.5f;

} // namespace

void SixDiceGameManager::InitHint() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    if (!canvas) {
        return;
    }
    if (hintView.Bind(*canvas)) {
        hintView.Button()->onClick.AddListener([this] { OnHint(); });
    }
    reviewPanel.Build(*canvas);
}

void SixDiceGameManager::SetHintSource(std::shared_ptr<HintSource> source) {
    hintSource = std::move(source);
    StopRoutine(wakeWhileSolving);
    wakeWhileSolving = StartRoutine(WakeWhileSolving());
}

engine::Routine SixDiceGameManager::WakeWhileSolving() {
    while (hintSource && hintSource->SolveProgress()) {
        co_await engine::WaitSeconds{SOLVE_PROGRESS_SECONDS};
    }
}

void SixDiceGameManager::Update() {
    if (hintView.IsOpen() && simpleDiceController && simpleDiceController->IsRotating()) {
        CloseHint(); // the hand it spoke of is being rolled away
    }
    hintView.Refresh(GetEngine(), hintSource != nullptr,
                     hintSource ? hintSource->SolveProgress() : std::nullopt);
}

void SixDiceGameManager::OnHint() {
    if (hintView.IsOpen()) {
        CloseHint();
        return;
    }
    if (!hintSource) {
        return;
    }
    if (simpleDiceController && simpleDiceController->IsRotating()) {
        return; // the hand it would speak of has not landed yet
    }
    if (!model->Rolls().hasRolled) {
        hintView.Open(ROLL_FIRST_TEXT, {});
        return;
    }
    Advice advice = hintSource->CurrentAdvisor().Advise(model->State());
    const std::optional<BestMove> best = ChooseBestMove(advice);
    const DiceKeep* keep = best ? std::get_if<DiceKeep>(&best->move) : nullptr;
    hintView.Open(BestMoveText(advice, lastDiceValues, hintSource->SolveProgress()),
                  keep ? *keep : DiceKeep{});
    hintAdvice = std::move(advice);
}

void SixDiceGameManager::CloseHint() {
    hintView.Close();
    hintAdvice.reset();
    hintCostShown.reset();
}

bool SixDiceGameManager::ShowHintCostInstead(ScoreCategory cat) {
    if (!hintView.IsOpen() || !hintAdvice || cat == ScoreCategory::Bonus ||
        scoreSheet.IsCategoryFilled(cat)) {
        return false;
    }
    if (hintCostShown == cat) {
        CloseHint();
        return false;
    }
    hintCostShown = cat;
    hintView.Open(EntryCostText(*hintAdvice, cat) + "\n" + TAP_AGAIN_TO_ENTER, {});
    return true;
}

void SixDiceGameManager::RecordRoll() {
    GameState before = model->State();
    before.rolls.GiveBack();           // the landing roll was spent as it started
    if (before.rolls.HasSpentRoll()) { // not the turn's first roll: a hand was on the table to keep from
        decisions.push_back({std::move(before), LockedDice(GetEngine().GetScene())});
    }
}

void SixDiceGameManager::RecordEntry(ScoreCategory cat) {
    if (model->Rolls().hasRolled) {
        decisions.push_back({model->State(), cat});
    }
}

void SixDiceGameManager::OfferReview() {
    reviewPanel.Offer(hintSource ? std::optional(ReviewGame(hintSource->CurrentAdvisor(), decisions))
                                 : std::nullopt);
}

void SixDiceGameManager::ReviewStoredGame(std::int64_t game) {
    if (CanReviewStoredGames()) {
        reviewPanel.Show(ReviewGame(hintSource->CurrentAdvisor(), storedDecisions(game)),
                         ReviewPanel::STORED_GAME_TITLE);
    }
}

} // namespace SixDiceGame
