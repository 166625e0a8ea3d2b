// Starting a new game while one is open: a game with a roll or an entry in it is only dropped once the
// player says so on the tip panel; one with nothing in it yet is dropped at once. Either way the journal
// learns that it was abandoned.
#include "game/SixDiceGameManager.h"

#include "game/SimpleDiceController.h"

namespace SixDiceGame {
namespace {

// Light, to read on the tip card's black lacquer.
constexpr engine::Color NEW_GAME_QUESTION_COLOR{1.0f, 0.89f, 0.6f, 1.0f};

bool HasProgress(const GameState& state) {
    return state.rolls.hasRolled || state.scoreSheet.GetFilledCount() > 0;
}

} // namespace

bool SixDiceGameManager::IsGameInProgress() const {
    if (IsGameFinished()) {
        return false;
    }
    const bool rolled =
        simpleDiceController && (simpleDiceController->HasRolled() || simpleDiceController->IsRotating());
    return rolled || scoreSheet.GetFilledCount() > 0;
}

void SixDiceGameManager::StartAfterAsking(std::function<void()> start) {
    const bool progress = resumable_ ? HasProgress(resumable_->state) : gameOpen_ && IsGameInProgress();
    const auto abandonAndStart = [this, start] {
        if (const std::optional<GameState> open = ContinuableGame()) {
            journal_->GameEnded(GameEnding::Abandoned, *open);
        }
        resumable_.reset();
        gameOpen_ = false;
        start();
    };
    if (progress && OpenTipPanel(NEW_GAME_QUESTION, NEW_GAME_QUESTION_COLOR, true, abandonAndStart)) {
        return; // the tip's confirm button starts anew, its cancel button keeps the title as it is
    }
    abandonAndStart();
}

} // namespace SixDiceGame
