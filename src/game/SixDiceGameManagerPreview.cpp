// What each category button previews, and what a tap on a category does.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/SimpleDiceController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace SixDiceGame {
namespace {

constexpr engine::Color CONFIRMATION_COLOR{1.0f, 0.68f, 0.15f, 1.0f};
constexpr std::size_t HAND_SIZE = 6;

} // namespace

std::string SixDiceGameManager::UpperProgressText() const {
    return fmt::format("{0}/63", scoreSheet.GetSubtotalUpper());
}

void SixDiceGameManager::UpdatePreviewTexts() {
    for (const auto& [cat, button] : categoryButtons) {
        const auto preview = previewTexts.find(cat);
        if (preview == previewTexts.end() || !preview->second || scoreSheet.IsCategoryFilled(cat)) {
            continue;
        }
        if (cat == ScoreCategory::Bonus) {
            preview->second->SetText(UpperProgressText());
        } else if (const auto pending = pendingScores.find(cat); pending != pendingScores.end()) {
            preview->second->SetText(std::to_string(pending->second * (isScoreDoubleActive ? 2 : 1)));
        } else {
            preview->second->SetText("");
        }
    }
}

void SixDiceGameManager::ClearPreviewTextsExcept(ScoreCategory keep) {
    for (const auto& [cat, label] : previewTexts) {
        if (cat == keep || !label || scoreSheet.IsCategoryFilled(cat)) {
            continue;
        }
        label->SetText(cat == ScoreCategory::Bonus ? UpperProgressText() : "");
    }
}

void SixDiceGameManager::OnCategoryButtonClicked(ScoreCategory cat) {
    const bool noHandOnTable =
        simpleDiceController && (!simpleDiceController->HasRolled() || simpleDiceController->IsRotating());
    if (cat == ScoreCategory::Bonus || noHandOnTable || scoreSheet.IsCategoryFilled(cat)) {
        ShowIntroduce(cat);
        return;
    }
    if (const auto pending = pendingScores.find(cat);
        pending != pendingScores.end() && pending->second != 0) {
        ApplyScore(cat, pending->second);
        return;
    }
    ShowZeroScoreConfirmation(cat);
}

void SixDiceGameManager::ShowZeroScoreConfirmation(ScoreCategory cat) {
    if (!tipPanel) {
        InitTipPanel();
        if (!tipPanel) {
            return;
        }
    }
    tipPanel->SetActive(true);
    engine::Ref<engine::SceneObject> panel = tipPanel;
    if (tipYesBtn) {
        tipYesBtn->onClick.RemoveAllListeners();
        tipYesBtn->onClick.AddListener([this, cat, panel] {
            ApplyScore(cat, 0);
            if (panel) {
                panel->SetActive(false);
            }
        });
    }
    if (tipNoBtn) {
        tipNoBtn->Owner().SetActive(true);
        tipNoBtn->onClick.RemoveAllListeners();
        tipNoBtn->onClick.AddListener([panel] {
            if (panel) {
                panel->SetActive(false);
            }
        });
    }
    if (tipYesBtn) {
        if (auto* rect = tipYesBtn->Owner().GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.x = defaultYesBtnX;
        }
    }
    std::string reason = "原因：未满足该牌型的规则要求";
    if (lastDiceValues.size() == HAND_SIZE) {
        reason = fmt::format("原因：当前点数 {} 未满足该牌型的规则要求", fmt::join(lastDiceValues, "-"));
    }
    if (engine::Text* label = FindTipLabel()) {
        label->SetText("当前组合不适配，确认记分吗？\n" + reason + "\n" + GetCategoryIntroduction(cat));
        label->color = CONFIRMATION_COLOR;
    }
}

} // namespace SixDiceGame
