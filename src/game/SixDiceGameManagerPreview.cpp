// What each category button previews, and what a tap on a category does.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "game/SimpleDiceController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace SixDiceGame {
namespace {

// Open categories show what the current hand would score, and a tap either books a score, explains
// the category or asks before booking a zero. Both preview passes skip filled categories, so those
// labels stay as they are. The labels read the model while a tap reads pendingScores, and both
// ways of booking end in ApplyScore.
constexpr engine::Color CONFIRMATION_COLOR{1.0f, 0.68f, 0.15f, 1.0f};

} // namespace

std::string SixDiceGameManager::UpperProgressText() const {
    return fmt::format("{0}/{1}", scoreSheet.GetSubtotalUpper(), ScoreSheet::UPPER_BONUS_THRESHOLD);
}

void SixDiceGameManager::UpdatePreviewTexts() {
    for (const auto& [cat, button] : screen.categoryButtons) {
        if (scoreSheet.IsCategoryFilled(cat)) {
            continue;
        }
        if (cat == ScoreCategory::Bonus) {
            screen.SetPreview(cat, UpperProgressText());
        } else if (const std::optional<std::int32_t> preview = model->PreviewScore(cat)) {
            screen.SetPreview(cat, std::to_string(*preview));
        } else {
            // When the model has no preview the label is blanked, so a number from an earlier hand
            // does not linger.
            screen.SetPreview(cat, "");
        }
    }
}

void SixDiceGameManager::ClearPreviewTextsExcept(ScoreCategory keep) {
    for (const auto& [cat, label] : screen.previewTexts) {
        if (cat == keep || scoreSheet.IsCategoryFilled(cat)) {
            continue;
        }
        screen.SetPreview(cat, cat == ScoreCategory::Bonus ? UpperProgressText() : "");
    }
}

void SixDiceGameManager::OnCategoryButtonClicked(ScoreCategory cat) {
    if (ShowHintCostInstead(cat)) {
        return;
    }
    // Dice still rotating count as no hand, so a tap in mid-roll explains the category instead of
    // booking it.
    const bool noHandOnTable =
        simpleDiceController && (!simpleDiceController->HasRolled() || simpleDiceController->IsRotating());
    if (cat == ScoreCategory::Bonus || noHandOnTable || scoreSheet.IsCategoryFilled(cat)) {
        ShowIntroduce(cat);
        return;
    }
    // A pending 25 is booked at once; a 0 or a missing entry falls through to the question, so one
    // tap cannot spend a category on nothing.
    if (const auto pending = pendingScores.find(cat);
        pending != pendingScores.end() && pending->second != 0) {
        ApplyScore(cat, pending->second);
        return;
    }
    ShowZeroScoreConfirmation(cat);
}

void SixDiceGameManager::ShowZeroScoreConfirmation(ScoreCategory cat) {
    std::string reason = "原因：未满足该牌型的规则要求";
    if (lastDiceValues.size() == DICE_PER_HAND) {
        reason = fmt::format("原因：当前点数 {} 未满足该牌型的规则要求", fmt::join(lastDiceValues, "-"));
    }
    OpenTipPanel("当前组合不适配，确认记分吗？\n" + reason + "\n" + GetCategoryIntroduction(cat),
                 CONFIRMATION_COLOR, true, [this, cat] { ApplyScore(cat, 0); });
}

} // namespace SixDiceGame
