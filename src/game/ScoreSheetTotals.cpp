// The sheet's running sums, rewritten when the game's sheet changes.
#include "game/ScoreSheetTotals.h"

#include "engine/core/Engine.h"
#include "game/SixDiceGameManager.h"

#include <fmt/format.h>

namespace SixDiceGame {
namespace {

// Each frame the sums are worked out again from the model's sheet and compared with those last
// shown, and the labels are rewritten only on a difference. Start has to fetch the model and the
// labels first; without a model Update does nothing. The remembered sums begin empty, so the first
// comparison differs even when all three are zero.
engine::Text* LabelAt(engine::SceneObject* from, std::string_view path) {
    engine::SceneObject* object = from ? from->FindChild(path) : nullptr;
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

void SetNumber(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (label) {
        label->SetText(fmt::format("{}", value));
    }
}

} // namespace

ScoreSheetTotals::Sums ScoreSheetTotals::SumsOf(const ScoreSheet& sheet) {
    const std::int32_t total = sheet.GetTotalScore();
    const std::int32_t upper = sheet.GetSubtotalUpper();
    const auto bonus = sheet.Scores.find(ScoreCategory::Bonus);
    // A bonus entry that is missing, or present without a value, counts as 0.
    const std::int32_t bonusEntry = bonus != sheet.Scores.end() ? bonus->second.value_or(0) : 0;
    // The lower sum is what remains of the total: with 200 in all, 63 upper and a bonus of 35, it
    // is 102.
    return {upper, total - upper - bonusEntry, total};
}

void ScoreSheetTotals::Start() {
    if (const auto* manager = GetEngine().GetScene().FindFirst<SixDiceGameManager>()) {
        game = manager->Model();
    }
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    upperLabel = LabelAt(canvas, UPPER_VALUE);
    lowerLabel = LabelAt(canvas, LOWER_VALUE);
    totalLabel = LabelAt(&Owner(), TOTAL_VALUE);
    Update(); // the sums of an empty sheet show before the first game
}

void ScoreSheetTotals::Update() {
    if (!game) {
        return;
    }
    const Sums sums = SumsOf(game->State().scoreSheet);
    if (sums != shown) {
        Show(sums);
    }
}

void ScoreSheetTotals::Show(const Sums& sums) {
    shown = sums;
    if (upperLabel) {
        upperLabel->SetText(fmt::format("{}/{}", sums.upper, ScoreSheet::UPPER_BONUS_THRESHOLD));
    }
    SetNumber(lowerLabel, sums.lower);
    SetNumber(totalLabel, sums.total);
}

} // namespace SixDiceGame
