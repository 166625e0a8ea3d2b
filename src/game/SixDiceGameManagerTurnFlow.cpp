// Scene start, the turn cycle (TestHand, ApplyScore, the automatic roll), game over and new games.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/Audio.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "game/DiceClickController.h"
#include "game/SimpleDiceController.h"

#include <fmt/format.h>

namespace SixDiceGame {
namespace {

constexpr float AUTO_ROLL_DELAY_SECONDS = 0.5f;
constexpr float FILLED_BUTTON_GREY = 0.6f;

} // namespace

void SixDiceGameManager::Awake() {
    simpleDiceController = Owner().GetComponent<SimpleDiceController>();
    GetEngine().GetAudio().SetPaused(false);
    engine::MainThreadQueue::Instance(GetEngine());
    RequireValidSavedScores();
    InitTipPanel();
    InitCurSelection();
    InitGameOverPanel();
    InitMainPanel();
    InitGameControlButtons();
    SetupScoreboardUI();
    InitHint();
    ShowTitlePanel();
}

void SixDiceGameManager::TestHand(const Hand& dice) {
    CloseHint();
    RecordRoll();
    model->TestHand(dice);
    journal_->RollLanded(LocksOnTable(), dice, model->State());
    ShowScoringFrames();
    UpdatePreviewTexts();
}

void SixDiceGameManager::ShowScoringFrames() {
    ClearAllEffects();
    // The map walks categories in ascending order, the order in which they were added.
    for (const auto& [cat, score] : pendingScores) {
        engine::Button* button = screen.CategoryButton(cat);
        if (button && button->interactable) {
            SpawnScoreEffect(button);
        }
    }
}

void SixDiceGameManager::GreyOut(engine::Button& button, bool interactable) {
    if (auto* image = dynamic_cast<engine::Image*>(button.targetGraphic.Get())) {
        image->color = {FILLED_BUTTON_GREY, FILLED_BUTTON_GREY, FILLED_BUTTON_GREY, image->color.a};
    }
    button.interactable = interactable;
}

// A filled category's button shows its value, greyed; `tappable` keeps it answering taps.
void SixDiceGameManager::ShowEntry(ScoreCategory cat, std::int32_t score, bool tappable) {
    if (engine::Button* button = screen.CategoryButton(cat)) {
        screen.SetPreview(cat, std::to_string(score));
        GreyOut(*button, tappable);
    }
}

void SixDiceGameManager::ApplyScore(ScoreCategory cat, std::int32_t score) {
    CloseHint();
    RecordEntry(cat);
    const GameModel::Entry entry = model->Enter(cat, score);
    journal_->Entered(cat, entry.score, entry.doubled, model->State());
    if (entry.doubled) {
        GetEngine().GetLog().Info("积分翻倍生效！当前得分：" + std::to_string(entry.score));
    }
    ClearAllEffects();
    ShowEntry(cat, entry.score, false);
    UpdateBoostersAfterEntry(entry.filledCount);
    if (entry.bonus) {
        ShowEntry(ScoreCategory::Bonus, *entry.bonus, true); // a tap still shows what the bonus is
    }
    UpdateScoreboardHeaderText();
    ClearPreviewTextsExcept(cat);
    ResetDiceLocks();
    SetInteractable(screen.scoreDoubleBtn, true);
    if (IsGameFinished()) {
        ShowGameOver();
    } else {
        autoRoll = StartRoutine(AutoRollAfterDelay());
    }
}

void SixDiceGameManager::ResetDiceLocks() {
    if (auto* locks = GetEngine().GetScene().FindFirst<DiceClickController>()) {
        locks->ResetAllDiceToNormal();
        locks->ResetRoundLockState();
    }
}

engine::Routine SixDiceGameManager::AutoRollAfterDelay() {
    co_await engine::WaitSeconds{AUTO_ROLL_DELAY_SECONDS};
    if (!simpleDiceController) {
        co_return;
    }
    co_await engine::WaitUntil{
        [this] { return !simpleDiceController || !simpleDiceController->IsRotating(); }};
    if (simpleDiceController) {
        simpleDiceController->SetDiceResultWithDifferentValues();
    }
}

void SixDiceGameManager::ShowGameOver() {
    const std::int32_t total = scoreSheet.GetTotalScore();
    GetEngine().GetLog().Info(fmt::format("游戏已经结束，获得分数：{0}", total));
    TellGameEnded(GameEnding::Finished);
    if (screen.gameOverPanel) {
        screen.gameOverPanel->SetActive(true);
        SetText(screen.gameOverText,
                fmt::format("所有类别已填满。\n获得分数：<color=red>{0} </color>", total));
        ShowTripleButtonAtGameOver();
        OfferReview();
    }
    UpdateSavedScores(total, total);
}

void SixDiceGameManager::OnMainPanelYes() {
    StartAfterAsking([this] {
        SetShown(screen.mainPanel, false);
        ResetGame();
    });
}

void SixDiceGameManager::OnGameOverYes() {
    SetShown(screen.gameOverPanel, false);
    ShowTitlePanel();
}

// Nothing is lost by leaving: the game stays open, and the title offers to continue it. The automatic
// roll waits for the player's return.
void SixDiceGameManager::OnExitGame() {
    StopRoutine(autoRoll);
    ShowTitlePanel();
}

void SixDiceGameManager::ShowTitlePanel() {
    if (screen.mainPanel) {
        screen.mainPanel->SetActive(true);
        CheckAndSetNightTheme();
    }
    ShowContinueOffer();
}

void SixDiceGameManager::ResetGame() {
    // A game left through the exit button may still wait for its automatic roll, or have dice turning:
    // neither reaches the new game, whose first roll is always the player's.
    StopRoutine(autoRoll);
    ClearAllEffects();
    CloseHint();
    decisions.clear();
    reviewPanel.Close();
    model->NewGame();
    ResetCategoryButtons();
    if (simpleDiceController) {
        simpleDiceController->StopRoll();
    }
    ResetDiceLocks();
    UpdateBoostersForNewGame();
    UpdateScoreboardHeaderText();
    TellGameStarted();
}

void SixDiceGameManager::ResetCategoryButtons() {
    for (const auto& [cat, button] : screen.categoryButtons) {
        if (!button) {
            continue;
        }
        button->interactable = true;
        const auto original = screen.originalButtonColors.find(button);
        auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
        if (original != screen.originalButtonColors.end() && image) {
            image->color = original->second;
        }
        screen.SetPreview(cat, "");
    }
}

} // namespace SixDiceGame
