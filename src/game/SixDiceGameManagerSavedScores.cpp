// The best total and the lifetime sum of totals in the settings store, and the scoreboard header.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"

#include <fmt/format.h>

#include <limits>

namespace SixDiceGame {
namespace {

// A lifetime sum stops at the largest 32-bit value instead of wrapping to a negative number.
std::int32_t SaturatingAdd(std::int32_t sum, std::int32_t add) {
    const std::int64_t wide = std::int64_t{sum} + add;
    return static_cast<std::int32_t>(std::min<std::int64_t>(wide, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void SixDiceGameManager::RequireValidSavedScores() {
    // Scores are never negative: a store that says otherwise was damaged, and a negative lifetime sum
    // would quietly swallow the next totals.
    engine::SettingsStore& settings = GetEngine().GetSettings();
    settings.RequireAtLeast(HIGH_SCORE_KEY, 0);
    settings.RequireAtLeast(HISTORICAL_TOTAL_KEY, 0);
}

void SixDiceGameManager::UpdateSavedScores(std::int32_t scoreToAddHistory, std::int32_t scoreToCheckHigh) {
    engine::SettingsStore& settings = GetEngine().GetSettings();
    if (scoreToAddHistory > 0) {
        settings.SetInt(HISTORICAL_TOTAL_KEY,
                        SaturatingAdd(settings.GetInt(HISTORICAL_TOTAL_KEY, 0), scoreToAddHistory));
    }
    const bool newBest = scoreToCheckHigh > 0 && settings.GetInt(HIGH_SCORE_KEY, 0) < scoreToCheckHigh;
    if (newBest) {
        settings.SetInt(HIGH_SCORE_KEY, scoreToCheckHigh);
    }
    settings.Save(); // a failed save is logged by the store; the values stay in memory
    // A negative score checks no best (the triple's call): the game-over panel keeps its mark then.
    if (scoreToCheckHigh >= 0) {
        ShowNewRecordCue(newBest);
    }
    // The header behind the game-over panel shows the best as it now stands.
    UpdateScoreboardHeaderText();
}

void SixDiceGameManager::UpdateScoreboardHeaderText() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    engine::SceneObject* header = canvas ? canvas->FindChild("ScoreBoard/Text") : nullptr;
    engine::Text* label = header ? header->GetComponent<engine::Text>() : nullptr;
    if (!label) {
        return;
    }
    label->SetText(fmt::format("当前积分：{0}\n 最高积分：<color=#FCA82F>{1}</color>",
                               scoreSheet.GetTotalScore(),
                               GetEngine().GetSettings().GetInt(HIGH_SCORE_KEY, 0)));
}

} // namespace SixDiceGame
