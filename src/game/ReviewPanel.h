// The review at game over: a 复盘 button under the game-over card opens a panel with the game's loss
// against the best play, a chart of the loss in each of the 21 turns, and the three costliest decisions.
// The same panel shows the review of a stored game, over whatever screen asked for it.
// Its objects are made once, at scene start, and only filled, shown or hidden after that.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameReview.h"

#include <array>
#include <optional>

namespace SixDiceGame {

class ReviewPanel {
public:
    // Under the canvas.
    static constexpr const char* BUTTON = "GameOver/Review";
    static constexpr const char* PANEL = "ReviewPanel";
    // The chart's bars are PANEL/Card/Chart/Turn1 ... Turn21; a bar's height is its turn's loss against
    // the costliest turn's, a turn that lost nothing keeps a stub of this height.
    static constexpr float CHART_HEIGHT = 380.0f;
    static constexpr float STUB_HEIGHT = 4.0f;
    static constexpr const char* GAME_OVER_TITLE = "本局复盘";
    static constexpr const char* STORED_GAME_TITLE = "对局复盘";

    // Makes the button (on the game-over panel, hidden) and the panel (hidden, after every other panel so
    // that it covers them); nothing when the scene has no game-over panel.
    void Build(engine::SceneObject& canvas);
    // Shows the button for this game's review, or hides it when there is none.
    void Offer(std::optional<GameReview> review);
    void Open();
    // Shows `review` under `title`, on top of every other panel; the offered review stays as it was.
    void Show(const GameReview& review, const char* title);
    void Close();
    bool IsShown() const { return panel_ && panel_->ActiveSelf(); }
    const std::optional<GameReview>& Offered() const { return review_; }

private:
    void BuildChart(engine::SceneObject& card);
    void Fill(const GameReview& review);

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> summary_;
    engine::Ref<engine::Text> scale_;
    std::array<engine::Ref<engine::RectTransform>, GameReview::TURNS> bars_;
    std::array<engine::Ref<engine::Text>, GameReview::COSTLIEST_SHOWN> costly_;
    std::optional<GameReview> review_;
};

} // namespace SixDiceGame
