// Leaving a game through the exit button (or Esc): a game in progress is only dropped once the player
// says so on the tip panel; one with nothing in it yet, or one already over, is left at once.
#include "game/SixDiceGameManager.h"

#include "game/SimpleDiceController.h"

namespace SixDiceGame {
namespace {

// Light, to read on the tip card's black lacquer.
constexpr engine::Color LEAVE_QUESTION_COLOR{1.0f, 0.89f, 0.6f, 1.0f};

} // namespace

bool SixDiceGameManager::IsGameInProgress() const {
    if (IsGameFinished()) {
        return false;
    }
    const bool rolled =
        simpleDiceController && (simpleDiceController->HasRolled() || simpleDiceController->IsRotating());
    return rolled || scoreSheet.GetFilledCount() > 0;
}

void SixDiceGameManager::LeaveAfterAsking(std::function<void()> leave) {
    if (IsGameInProgress() && OpenTipPanel(LEAVE_QUESTION, LEAVE_QUESTION_COLOR, true, leave)) {
        return; // the tip's confirm button leaves, its cancel button keeps the game as it is
    }
    leave();
}

} // namespace SixDiceGame
