// The game controller of the scene: the view of the game model (the score sheet, the pending scores of
// the hand on the table, the booster counters) over the panels, buttons and labels it binds by name at
// scene start. One class; its members are defined by concern in SixDiceGameManager<Concern>.cpp.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameJournal.h"
#include "game/GameReview.h"
#include "game/HintSource.h"
#include "game/HintView.h"
#include "game/NullGameJournal.h"
#include "game/ReviewPanel.h"
#include "game/RewardedVideo.h"
#include "game/SixDiceGameManagerScreen.h"
#include "rules/CategoryCombos.h"
#include "rules/CategoryHelp.h"
#include "rules/ComboHighlight.h"
#include "rules/GameModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SixDiceGame {

class SimpleDiceController;

inline constexpr const char* HIGH_SCORE_KEY = "HighScore";
inline constexpr const char* HISTORICAL_TOTAL_KEY = "HistoricalTotalScore";

class SixDiceGameManager final : public engine::Component {
public:
    // Every caller says what kind of tip it sends; the tip panel shows all kinds alike, so the kind is
    // not read. It stays in the call so that a look per kind would need no caller changed.
    enum class TipType : std::int32_t { Info = 0, Warning = 1, Error = 2 };

    static constexpr std::int32_t MAX_ADD_COUNT_USES = BoosterState::MAX_ADD_COUNT_USES;
    static constexpr std::int32_t MAX_SCORE_DOUBLE_USES = BoosterState::MAX_SCORE_DOUBLE_USES;
    // Logged at scene start when no category but the bonus is bound: no entry could ever be made, and
    // a game would count as finished before its first roll.
    static constexpr const char* NO_CATEGORY_BUTTONS =
        "未找到可记分的类别按钮：Canvas/ScoreboardPanel 下需要以类别名命名的按钮（可用计分板生成工具生成），"
        "游戏无法进行";
    // Asked on the tip panel before Start drops a game in progress for a new one.
    static constexpr const char* NEW_GAME_QUESTION = "开始新的一局？\n未完成的一局将记为放弃。";

    SixDiceGameManager() = default;
    // Never copied: the game's named fields below are views into this manager's own model.
    SixDiceGameManager(const SixDiceGameManager&) = delete;

    // Scene start: binds the scene and shows the title panel, ahead of the roller's and lock
    // controller's own start.
    void Awake() override;

    // Where the boosters' videos come from, handed in by the app; without one no booster is offered.
    RewardedVideoSource rewardedVideo;
    // Where the hint and the review get their advice, handed in by the app; without one the hint button
    // stays hidden and no review is made.
    void SetHintSource(std::shared_ptr<HintSource> source);
    // Keeps the hint button's progress and the hint's outlines in step with the solve and the window.
    void Update() override;
    // The hint on the board, and the decisions of the game so far, which its review weighs.
    const HintView& Hint() const { return hintView; }
    // The review offered at game over.
    const ReviewPanel& Review() const { return reviewPanel; }
    const std::vector<GameDecision>& Decisions() const { return decisions; }
    // A stored game's decisions by its journal id, handed in by the app with the journal. With it, a game
    // taken up again is reviewed from its first turn, and a game of the high-score table can be reviewed.
    using StoredDecisions = std::function<std::vector<GameDecision>(std::int64_t game)>;
    void UseStoredDecisions(StoredDecisions source) { storedDecisions = std::move(source); }
    // Both an advisor and stored decisions are there: a stored game can be weighed.
    bool CanReviewStoredGames() const { return hintSource && storedDecisions; }
    // Opens the review panel on a stored game; nothing when it cannot be weighed.
    void ReviewStoredGame(std::int64_t game);
    // Where the game tells every completed action, handed in by the app before the first frame (the
    // journal outlives the scene); without one nothing is kept. A game the journal holds in progress is
    // offered on the title. `seed`, the dice's seed when one was given, goes with the run's first game:
    // the games after it continue the same random sequence.
    void UseJournal(GameJournal& journal, std::optional<std::uint32_t> seed = std::nullopt);
    const GameJournal& Journal() const { return *journal_; }
    // The lock controller tells every lock or unlock of a die.
    void OnLocksChanged();
    // The game on the table; the dice roller on the same object plays its roll budget.
    const std::shared_ptr<GameModel>& Model() const { return model; }

    // The roller hands over every finished roll.
    void TestHand(const Hand& dice);
    void ApplyScore(ScoreCategory cat, std::int32_t score);
    // Every bound category but the bonus is filled: a category without a button takes no part.
    bool IsGameFinished() const { return scoreSheet.IsComplete(screen.BoundCategories()); }
    // An entry's automatic roll of the next turn has not been made yet (it waits for its delay, or for
    // dice still turning).
    bool IsAutomaticRollPending() const { return IsRoutineRunning(autoRoll); }
    bool IsCategoryFilled(ScoreCategory cat) const { return scoreSheet.IsCategoryFilled(cat); }
    void ShowTipMessage(const std::string& msg, TipType type);
    void ShowIntroduce(ScoreCategory cat);

    // The rules model's names and help texts, offered as the manager's own members; the game itself
    // calls only the names and the introduction, the rest serve help panels and tools.
    static std::string CategoryToChinese(ScoreCategory cat) { return SixDiceGame::CategoryToChinese(cat); }
    static std::string CategoryToEnglish(ScoreCategory cat) { return SixDiceGame::CategoryToEnglish(cat); }
    static std::string GetCategoryIntroduction(ScoreCategory cat) {
        return SixDiceGame::GetCategoryIntroduction(cat);
    }
    static std::string GetCategoryPattern(ScoreCategory cat) { return SixDiceGame::GetCategoryPattern(cat); }
    static std::vector<Combo> GetAllCombos(ScoreCategory cat) { return SixDiceGame::GetAllCombos(cat); }
    static std::vector<Combo> SortCombosByRarity(const std::vector<Combo>& combos) {
        return SixDiceGame::SortCombosByRarity(combos);
    }
    static std::int32_t GetPermutationCount(std::span<const int> seq) {
        return SixDiceGame::GetPermutationCount(seq);
    }
    static std::int32_t Factorial(int n) { return SixDiceGame::Factorial(n); }
    static std::string FormatComboColored(ScoreCategory cat, std::span<const int> seq) {
        return SixDiceGame::FormatComboColored(cat, seq);
    }

    // The game-over panel's next-game button: back to the title and straight into a new game
    // (SixDiceGameManagerGameOver.cpp).
    void StartNextGame();
    // The game-over panel's badge for a new best total, under "Canvas".
    static constexpr const char* NEW_RECORD_BADGE = "GameOver/NewRecord";

private:
    // The hint and the decisions kept for the review (SixDiceGameManagerAdvice.cpp).
    void InitHint();
    void OnHint();
    void CloseHint();
    // A category tapped while the hint shows advice: its cost is shown (true), or, tapped again, it is
    // entered after all (false, the hint closed).
    bool ShowHintCostInstead(ScoreCategory cat);
    // Wakes the frame loop now and then while the table is being solved, so that its progress shows.
    engine::Routine WakeWhileSolving();
    // The roll about to land, with the dice it kept, and an entry, as the player's decisions.
    void RecordRoll();
    void RecordEntry(ScoreCategory cat);
    // At game over: the review of the game's decisions, when there is an advisor to weigh them.
    void OfferReview();

    // Turn flow (SixDiceGameManagerTurnFlow.cpp).
    void ShowGameOver();
    engine::Routine AutoRollAfterDelay();
    void ResetGame();
    void OnMainPanelYes();
    void OnGameOverYes();
    void OnExitGame();
    void OnContinue();
    void ResetCategoryButtons();
    void ShowEntry(ScoreCategory cat, std::int32_t score, bool tappable);
    void GreyOut(engine::Button& button, bool interactable);
    void ResetDiceLocks();

    // Preview and selection (SixDiceGameManagerPreview.cpp).
    void UpdatePreviewTexts();
    // The frames around every category in which the hand on the table scores.
    void ShowScoringFrames();
    void ClearPreviewTextsExcept(ScoreCategory keep);
    void OnCategoryButtonClicked(ScoreCategory cat);
    void ShowZeroScoreConfirmation(ScoreCategory cat);
    std::string UpperProgressText() const;

    // Boosters (SixDiceGameManagerBoosters.cpp).
    void OnAddCount();
    void OnScoreDouble();
    void OnScoreThree();
    // Shows a video; a failure becomes a tip, a success runs `onReward`.
    void ShowRewardAd(std::function<void(bool, const std::string&)> onReward);
    bool IsAdRestricted();
    std::int32_t StoredHighScore();
    void UpdateBoostersForNewGame();
    void UpdateBoostersAfterEntry(std::int32_t filledCount);
    void ShowTripleButtonAtGameOver();

    // Saved scores and header (SixDiceGameManagerSavedScores.cpp).
    void RequireValidSavedScores();
    void UpdateSavedScores(std::int32_t scoreToAddHistory, std::int32_t scoreToCheckHigh);
    void UpdateScoreboardHeaderText();

    // The game-over panel's mark of a new best (SixDiceGameManagerGameOver.cpp).
    void ShowNewRecordCue(bool shown);
    engine::Routine PopIn(engine::Ref<engine::SceneObject> badge);

    // Scene binding and title art (SixDiceGameManagerBinding.cpp).
    void InitTipPanel();
    void InitCurSelection();
    void InitGameOverPanel();
    void InitMainPanel();
    void InitGameControlButtons();
    void SetupScoreboardUI();
    void BindCategoryButton(engine::Button& button);
    static std::optional<ScoreCategory> LabelToCategory(const std::string& label);
    void InitExitGameButtons();
    void CheckAndSetNightTheme();
    engine::SceneObject* FindUnderCanvas(std::string_view path) const;
    void ShowTitlePanel();

    // Tips and effects (SixDiceGameManagerTips.cpp).
    // Shows `text` on the tip panel; its confirm button runs `onConfirm` (when given) and closes it, and
    // the cancel button shows only when the panel `asks`. False when the scene has no tip panel.
    bool OpenTipPanel(const std::string& text, engine::Color color, bool asks,
                      std::function<void()> onConfirm);
    void SpawnScoreEffect(engine::Button* btn);
    engine::Ref<engine::SceneObject> CloneEffect(const engine::Ref<engine::SceneObject>& effectTemplate,
                                                 engine::Button& btn, const char* name, std::size_t index,
                                                 float margin);
    engine::Routine AnimateScale(engine::Ref<engine::SceneObject> target);
    void ClearAllEffects();
    engine::Text* FindTipLabel() const;

    // Starting anew while a game is open (SixDiceGameManagerLeaving.cpp).
    // Some roll or entry made and the game not over: a new game would drop it.
    bool IsGameInProgress() const;
    // Runs `start` at once, or once the player confirms on the tip panel when a game is in progress; the
    // open game is told to the journal as abandoned first.
    void StartAfterAsking(std::function<void()> start);

    // The history (SixDiceGameManagerJournal.cpp).
    DiceLocks LocksOnTable() const;
    void TellGameStarted();
    void TellGameEnded(GameEnding ending);

    // Taking up a game again (SixDiceGameManagerResume.cpp).
    // The open game, or the journal's game in progress not taken up yet; nothing when neither is.
    std::optional<GameState> ContinuableGame() const;
    void ShowContinueOffer();
    void Restore(const GameInProgress& game);
    // A turn whose entry was made but whose automatic first roll was not yet: it rolls now.
    void RollIfTurnAwaitsItsFirstRoll();

    // Shared with the dice roller; every change of the game goes through it.
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    // The game's fields by their own names, read-only: views into the model's state. The booster
    // counters are boosters.addCountUses, boosters.isScoreDoubleActive and boosters.scoreDoubleUses.
    const ScoreSheet& scoreSheet = model->State().scoreSheet;
    const std::map<ScoreCategory, std::int32_t>& pendingScores = model->State().pendingScores;
    const Hand& lastDiceValues = model->State().lastDiceValues;
    const BoosterState& boosters = model->State().boosters;

    BoundScreen screen; // the panels, buttons and labels, bound once at scene start
    engine::Ref<SimpleDiceController> simpleDiceController;
    std::vector<engine::Ref<engine::SceneObject>> activeEffects;
    std::vector<engine::RoutineHandle> activeEffectRoutines;
    engine::RoutineHandle autoRoll; // the automatic roll waiting for the next turn
    std::shared_ptr<HintSource> hintSource;
    engine::RoutineHandle wakeWhileSolving;
    HintView hintView;
    ReviewPanel reviewPanel;
    std::optional<Advice> hintAdvice; // what the open hint shows, for the cost of a tapped category
    std::optional<ScoreCategory> hintCostShown;
    std::vector<GameDecision> decisions;
    StoredDecisions storedDecisions;

    NullGameJournal noJournal_;
    GameJournal* journal_ = &noJournal_;
    std::optional<std::uint32_t> seed_;       // told with the next game started, then dropped
    std::optional<GameInProgress> resumable_; // the journal's game in progress, until taken up or dropped
    bool gameOpen_ = false;                   // the model's game was started and has not ended
};

} // namespace SixDiceGame
