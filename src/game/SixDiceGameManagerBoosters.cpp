// The three rewarded-video boosters: an extra roll, a doubled next entry, a tripled final total; and when
// their buttons show.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/SimpleDiceController.h"

#include <fmt/format.h>

#include <cassert>

namespace SixDiceGame {
namespace {

constexpr const char* NO_ROLL_TO_GIVE_BACK =
    "本回合的投掷次数还没有用过，无需增加。请先点击投掷按钮（ROLL）投掷骰子";

} // namespace

bool SixDiceGameManager::IsAdRestricted() {
    // Without a rewarded video nothing could be earned: no booster is offered, as while ads are withheld.
    return !rewardedVideo || rewardedVideo().IsAdRestricted();
}

std::int32_t SixDiceGameManager::StoredHighScore() {
    return GetEngine().GetSettings().GetInt(HIGH_SCORE_KEY, 0);
}

void SixDiceGameManager::UpdateBoostersForNewGame() {
    const bool shown = !IsAdRestricted() && OffersBoostersAtNewGame(StoredHighScore());
    SetShown(screen.addCountBtn, shown);
    SetShown(screen.scoreDoubleBtn, shown);
}

void SixDiceGameManager::UpdateBoostersAfterEntry(std::int32_t filledCount) {
    if (IsAdRestricted()) {
        SetShown(screen.addCountBtn, false);
        SetShown(screen.scoreDoubleBtn, false);
        return;
    }
    if (OffersBoostersAfterEntry(StoredHighScore(), filledCount)) {
        SetShown(screen.addCountBtn, true);
        SetShown(screen.scoreDoubleBtn, true);
    }
}

void SixDiceGameManager::ShowTripleButtonAtGameOver() {
    if (screen.gameOverScoreThreeBtn) {
        SetShown(screen.gameOverScoreThreeBtn, !IsAdRestricted());
        screen.gameOverScoreThreeBtn->interactable = true; // every game over offers its own triple
    }
}

void SixDiceGameManager::ShowRewardAd(std::function<void(bool, const std::string&)> onResult) {
    assert(rewardedVideo && "a booster asked for a video, but its button shows only with a rewarded video: "
                            "hand one in through SixDiceGameManager::rewardedVideo");
    engine::Ref<SixDiceGameManager> self = this;
    rewardedVideo().ShowRewardAd([self, onResult](bool success, const std::string& message) {
        if (!self) {
            return; // the scene is gone: nobody to reward
        }
        if (!success) {
            self->ShowTipMessage(message, TipType::Warning);
            return;
        }
        onResult(success, message);
    });
}

void SixDiceGameManager::OnAddCount() {
    if (!boosters.CanAddRoll()) {
        ShowTipMessage("广告每局最多可增加2次。请继续选择牌型或投掷剩余的骰子", TipType::Warning);
        return;
    }
    // A video watched for a roll that cannot be given back would be a reward that rewards nothing.
    if (simpleDiceController && !model->Rolls().HasSpentRoll()) {
        ShowTipMessage(NO_ROLL_TO_GIVE_BACK, TipType::Warning);
        return;
    }
    ShowRewardAd([this](bool, const std::string&) {
        if (!simpleDiceController) {
            return; // no dice on the table to roll again
        }
        model->GrantExtraRoll();
        journal_->BoosterGranted(BoosterKind::ExtraRoll, model->State());
        ShowTipMessage(fmt::format("增加了投掷次数，剩余增加次数：{0}", boosters.AddRollsLeft()),
                       TipType::Info);
    });
}

void SixDiceGameManager::OnScoreDouble() {
    if (!boosters.CanDouble()) {
        ShowTipMessage("双倍积分每局只能使用一次！", TipType::Warning);
        return;
    }
    ShowRewardAd([this](bool, const std::string&) {
        model->GrantDouble();
        journal_->BoosterGranted(BoosterKind::Double, model->State());
        GetEngine().GetLog().Info("本次积分将翻倍！");
        ShowTipMessage("道具使用成功！本次积分将翻倍！", TipType::Info);
        UpdatePreviewTexts();
    });
}

void SixDiceGameManager::OnScoreThree() {
    ShowRewardAd([this](bool, const std::string&) {
        const std::int32_t total = scoreSheet.GetTotalScore();
        SetText(screen.gameOverText,
                fmt::format("所有类别已填满。\n获得分数：<color=red>{0} </color>(x3!)", total * 3));
        UpdateSavedScores(total * 2, -1);
        SetInteractable(screen.gameOverScoreThreeBtn, false);
    });
}

} // namespace SixDiceGame
