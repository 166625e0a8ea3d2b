// Plays a whole game without a player, through the same entry points as the player's actions: it rolls
// through the dice roller, waits for the dice, and enters the best open category through the manager.
// Given an advisor it plays the advisor's moves instead: it taps the dice to lock the best keep and rolls
// again while keeping beats entering, then enters the advisor's best category.
// It logs what it does for a reader, and reports every entry and the end of every run as data.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/SimpleDiceController.h"
#include "game/SixDiceGameManager.h"
#include "rules/DiceAnalysis.h"
#include "rules/ScoreCategory.h"
#include "solver/Advisor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace SixDiceGame {

// The category a hand goes into; `forcedZero` when nothing open scores and 0 is entered.
struct AutoPlayChoice {
    ScoreCategory category;
    std::int32_t score;
    bool forcedZero;
};

// The best open category (Bonus aside): the highest score, the smaller category on ties; when nothing
// open scores above 0, the smallest open category with 0. None when no category is open.
std::optional<AutoPlayChoice> ChooseAutoPlayCategory(const DiceAnalysis& analysis,
                                                     const std::function<bool(ScoreCategory)>& isFilled);

// One entry of a run: the turn, the hand on the table, and the choice entered for it.
struct AutoPlayEntry {
    std::int32_t turn;
    Hand hand;
    AutoPlayChoice choice;
};

// How a run ended.
enum class AutoPlayEnd {
    Finished,          // the game is over: every bound category is filled
    MissingComponents, // no manager or no roller, at the start or since
    NoOpenCategory,    // the game is not over, yet nothing is open
    OutOfTurns,        // MAX_TURNS turns went by before the game was over
};

class GameAutoTester final : public engine::Component {
public:
    static constexpr std::int32_t MAX_TURNS = 50;
    static constexpr float SETTLE_SECONDS = 0.1f;

    // The run's log lines; {0} and {1} are filled in with fmt.
    static constexpr const char* MISSING_COMPONENTS = "未找到 GameManager 或 DiceController，测试无法开始。";
    static constexpr const char* RUN_STARTED = "=== 自动测试开始 ===";
    static constexpr const char* GAME_OVER_FORMAT = "游戏结束！所有类别已填满。共进行了 {0} 回合。";
    static constexpr const char* ROLLING_FORMAT = "[回合 {0}] 正在扔骰子...";
    static constexpr const char* HAND_PREFIX = "当前点数: ";
    static constexpr const char* CHOICE_FORMAT = "=> 选择类别: {0}, 得分: {1}";
    static constexpr const char* NO_OPEN_CATEGORY = "无法找到可填写的类别，游戏可能处于异常状态。";
    static constexpr const char* FORCED_ZERO_FORMAT = "没有可得分的类别，不得不选择 {0} 填 0 分";
    static constexpr const char* KEEP_FORMAT = "=> {0}"; // the keep in words: 保留 5 6 再投

    // Scene settings; empty references are looked up in the scene when a run starts.
    engine::Ref<SixDiceGameManager> gameManager;
    engine::Ref<SimpleDiceController> diceController;
    float stepDelay = 0.5f; // 每步操作的间隔时间
    // The advisor whose moves are played; none: the greedy entry after one roll.
    std::shared_ptr<const Advisor> advisor;
    // Told of every entry just before the manager takes it, and of how each run ended (a run stopped
    // from outside, or whose tester went away, reports no end).
    std::function<void(const AutoPlayEntry&)> onEntry;
    std::function<void(AutoPlayEnd)> onEnd;

    // Starts another independent run; the handle tells when it has ended.
    engine::RoutineHandle StartAutoPlay();

private:
    engine::Routine AutoPlayRoutine();
    // The advisor's turn: locks its best keep by tapping the dice and rolls while keeping is best and a
    // roll is left; ends with the hand to enter.
    engine::Routine RollWhileKeepingIsBest();
    // Taps each die whose lock is not the keep's, as a player would.
    engine::Routine TapDiceToLock(DiceKeep keep);
    // The advisor's best entry for the hand on the table, or the greedy one without an advisor.
    std::optional<AutoPlayChoice> ChooseEntry(const Hand& hand) const;
    bool FindComponents();
    // No roll in flight and none that the game is about to make.
    bool IsRollSettled() const;
    // Logs the error and reports the end when the manager or the roller went away while the run waited.
    bool ComponentsGone() const;
    void LogChoice(const AutoPlayChoice& choice) const;
    void ReportEnd(AutoPlayEnd end) const;
};

} // namespace SixDiceGame
