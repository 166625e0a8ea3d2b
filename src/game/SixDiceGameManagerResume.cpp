// Continuing a game: the one left through the exit button, or the one the journal kept in progress when
// the last run ended however it ended. Its sheet, hand, locks, rolls, boosters and header come back as
// its last completed action left them; a roll still in flight then was never told, so it is not charged.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "game/DiceClickController.h"
#include "game/SimpleDiceController.h"

namespace SixDiceGame {

std::optional<GameState> SixDiceGameManager::ContinuableGame() const {
    if (resumable_) {
        return resumable_->state;
    }
    return gameOpen_ ? std::optional<GameState>(model->State()) : std::nullopt;
}

void SixDiceGameManager::ShowContinueOffer() {
    SetShown(screen.continueBtn, ContinuableGame().has_value());
}

void SixDiceGameManager::OnContinue() {
    if (resumable_) {
        const GameInProgress game = *resumable_;
        resumable_.reset();
        Restore(game);
        // The turns before the stop belong to its review as much as the ones still to come.
        decisions = storedDecisions ? storedDecisions(game.id) : std::vector<GameDecision>{};
    }
    SetShown(screen.mainPanel, false);
    if (IsGameFinished()) {
        ShowGameOver(); // the last entry was kept, the end of the game was not
        return;
    }
    RollIfTurnAwaitsItsFirstRoll();
}

void SixDiceGameManager::Restore(const GameInProgress& game) {
    StopRoutine(autoRoll);
    ClearAllEffects();
    if (simpleDiceController) {
        simpleDiceController->StopRoll();
    }
    *model = GameModel(game.state);
    ResetCategoryButtons();
    for (const auto& [cat, score] : scoreSheet.Scores) {
        if (score) {
            ShowEntry(cat, *score, cat == ScoreCategory::Bonus);
        }
    }
    if (simpleDiceController && lastDiceValues.size() == DICE_PER_HAND) {
        simpleDiceController->ShowHand(lastDiceValues);
    }
    // A new game shows no preview at all until its first roll; from then on every open category does.
    if (model->Rolls().hasRolled || scoreSheet.GetFilledCount() > 0) {
        ShowScoringFrames();
        UpdatePreviewTexts();
    }
    if (auto* locks = GetEngine().GetScene().FindFirst<DiceClickController>()) {
        // A turn that has not rolled has no die locked: its entry unlocked them all, whatever locks the
        // journal kept from before it.
        locks->ShowLocks(model->Rolls().hasRolled ? game.locks : DiceLocks{});
    }
    UpdateBoostersForNewGame();
    UpdateBoostersAfterEntry(scoreSheet.GetFilledCount());
    UpdateScoreboardHeaderText();
    gameOpen_ = true;
}

void SixDiceGameManager::RollIfTurnAwaitsItsFirstRoll() {
    const bool entered = scoreSheet.GetFilledCount() > 0;
    const bool rolling = simpleDiceController && simpleDiceController->IsRotating();
    if (entered && !model->Rolls().hasRolled && !rolling && !IsAutomaticRollPending()) {
        autoRoll = StartRoutine(AutoRollAfterDelay());
    }
}

} // namespace SixDiceGame
