// Scene start, the turn cycle (TestHand, ApplyScore, the automatic roll), game over and new games.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Image.h"
#include "game/DiceClickController.h"
#include "game/SimpleDiceController.h"
#include "rules/DiceEvaluator.h"

#include <fmt/format.h>

#include <algorithm>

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
    if (mainPanel) {
        ShowTitlePanel();
    }
}

void SixDiceGameManager::TestHand(const Hand& dice) {
    ClearAllEffects();
    pendingScores.clear();
    lastDiceValues = dice;
    const DiceAnalysis analysis(dice);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat == ScoreCategory::Bonus) {
            continue;
        }
        const std::int32_t score = DiceEvaluator::CalculateScore(cat, analysis);
        if (score >= 1 && !scoreSheet.IsCategoryFilled(cat)) {
            pendingScores[cat] = score;
        }
    }
    // The map walks categories in ascending order, the order in which they were added.
    for (const auto& [cat, score] : pendingScores) {
        const auto bound = categoryButtons.find(cat);
        if (bound != categoryButtons.end() && bound->second && bound->second->interactable) {
            SpawnScoreEffect(bound->second.Get());
        }
    }
    UpdatePreviewTexts();
}

void SixDiceGameManager::GreyOut(engine::Button& button, bool interactable) {
    if (auto* image = dynamic_cast<engine::Image*>(button.targetGraphic.Get())) {
        image->color = {FILLED_BUTTON_GREY, FILLED_BUTTON_GREY, FILLED_BUTTON_GREY, image->color.a};
    }
    button.interactable = interactable;
}

void SixDiceGameManager::ApplyScore(ScoreCategory cat, std::int32_t score) {
    if (isScoreDoubleActive) {
        score *= 2;
        isScoreDoubleActive = false;
        GetEngine().GetLog().Info("积分翻倍生效！当前得分：" + std::to_string(score));
    }
    scoreSheet.SetScore(cat, score);
    ClearAllEffects();
    if (const auto bound = categoryButtons.find(cat); bound != categoryButtons.end() && bound->second) {
        if (const auto preview = previewTexts.find(cat); preview != previewTexts.end() && preview->second) {
            preview->second->SetText(std::to_string(score));
        }
        GreyOut(*bound->second, false);
    }
    UpdateBoostersAfterEntry();
    SettleBonus();
    UpdateScoreboardHeaderText();
    ClearPreviewTextsExcept(cat);
    pendingScores.clear();
    ResetDiceLocks();
    if (simpleDiceController) {
        simpleDiceController->ResetRollState();
    }
    if (scoreDoubleBtn) {
        scoreDoubleBtn->interactable = true;
    }
    if (IsGameFinished()) {
        ShowGameOver();
    } else {
        autoRoll = StartRoutine(AutoRollAfterDelay());
    }
}

void SixDiceGameManager::SettleBonus() {
    if (scoreSheet.IsCategoryFilled(ScoreCategory::Bonus)) {
        return;
    }
    const bool upperFilled =
        std::all_of(ALL_CATEGORIES.begin(), ALL_CATEGORIES.end(), [&](ScoreCategory cat) {
            return !IsUpperCategory(cat) || scoreSheet.IsCategoryFilled(cat);
        });
    if (!scoreSheet.HasBonus() && !upperFilled) {
        return;
    }
    const std::int32_t value = scoreSheet.GetBonusScore();
    scoreSheet.SetScore(ScoreCategory::Bonus, value);
    if (const auto bound = categoryButtons.find(ScoreCategory::Bonus);
        bound != categoryButtons.end() && bound->second) {
        if (const auto preview = previewTexts.find(ScoreCategory::Bonus);
            preview != previewTexts.end() && preview->second) {
            preview->second->SetText(std::to_string(value));
        }
        // Still tappable: a tap shows what the bonus is.
        GreyOut(*bound->second, true);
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
    if (gameOverPanel) {
        gameOverPanel->SetActive(true);
        if (gameOverText) {
            gameOverText->SetText(fmt::format("所有类别已填满。\n获得分数：<color=red>{0} </color>", total));
        }
        ShowTripleButtonAtGameOver();
    }
    UpdateSavedScores(total, total);
}

bool SixDiceGameManager::IsGameFinished() const {
    return std::all_of(categoryButtons.begin(), categoryButtons.end(), [&](const auto& entry) {
        return entry.first == ScoreCategory::Bonus || scoreSheet.IsCategoryFilled(entry.first);
    });
}

void SixDiceGameManager::OnMainPanelYes() {
    if (mainPanel) {
        mainPanel->SetActive(false);
    }
    ResetGame();
}

void SixDiceGameManager::OnGameOverYes() {
    if (gameOverPanel) {
        gameOverPanel->SetActive(false);
    }
    if (mainPanel) {
        ShowTitlePanel();
    }
}

void SixDiceGameManager::OnExitGame() {
    if (mainPanel) {
        ShowTitlePanel();
    }
}

void SixDiceGameManager::ShowTitlePanel() {
    mainPanel->SetActive(true);
    CheckAndSetNightTheme();
}

void SixDiceGameManager::ResetGame() {
    // A game left through the exit button may still wait for its automatic roll, or have dice turning:
    // neither reaches the new game, whose first roll is always the player's.
    StopRoutine(autoRoll);
    ClearAllEffects();
    scoreSheet = ScoreSheet();
    addCountUses = 0;
    scoreDoubleUses = 0;
    isScoreDoubleActive = false;
    for (const auto& [cat, button] : categoryButtons) {
        if (!button) {
            continue;
        }
        button->interactable = true;
        const auto original = originalButtonColors.find(button);
        auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
        if (original != originalButtonColors.end() && image) {
            image->color = original->second;
        }
        if (const auto preview = previewTexts.find(cat); preview != previewTexts.end() && preview->second) {
            preview->second->SetText("");
        }
    }
    pendingScores.clear();
    if (simpleDiceController) {
        simpleDiceController->StopRoll();
        simpleDiceController->ResetRollState();
    }
    ResetDiceLocks();
    UpdateBoostersForNewGame();
    UpdateScoreboardHeaderText();
}

} // namespace SixDiceGame
