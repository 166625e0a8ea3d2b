// Building the review panel and its chart, and filling them with a game's review.
#include "game/ReviewPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/GameReviewText.h"
#include "game/SixDiceGameManagerScreen.h"
#include "game/detail/PanelParts.h"

#include <fmt/format.h>

#include <algorithm>

namespace SixDiceGame {
namespace {

constexpr engine::Vec2 CARD_SIZE{960.0f, 1240.0f};
constexpr engine::Vec2 CHART_SIZE{840.0f, ReviewPanel::CHART_HEIGHT};
// The chart's bottom edge; BuildChart adds half the height to get the centre, -30 + 190 = 160, so
// the chart's top is at 350.
constexpr float CHART_BOTTOM = -30.0f; // from the card's centre
constexpr float BAR_WIDTH = 28.0f;
// Turn numbers counted from 1, as in BuildChart's loop; the other bars get no number under them.
constexpr std::array<std::size_t, 5> LABELLED_TURNS = {1, 5, 10, 15, 21};
constexpr float COSTLY_TOP = -230.0f;
constexpr float COSTLY_STEP = 70.0f;
constexpr float MIN_FONT_SIZE = 20.0f;

// Anchors and pivot are all at the middle, so `position` is the offset from the parent's centre to
// the element's own.
panel::Placement Centred(engine::Vec2 position, engine::Vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// A label that shrinks to fit its box when a line would run past it.
engine::Text& TextAt(engine::SceneObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                     float fontSize, engine::Color color,
                     engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    engine::Text& text =
        panel::Label(panel::Element(parent, name, Centred(position, size)), "", fontSize, color, align);
    text.autoSize = true;
    text.fontSizeMin = MIN_FONT_SIZE;
    text.fontSizeMax = fontSize;
    return text;
}

} // namespace

// Runs once, before the other methods have anything to show. The button listeners capture `this`,
// so the object must stay at its address for as long as those buttons can be clicked. Without a
// game-over panel every reference stays null, and Show then returns early.
void ReviewPanel::Build(engine::SceneObject& canvas) {
    engine::SceneObject* gameOver = canvas.FindChild("GameOver");
    if (!gameOver) {
        return;
    }
    button_ = &panel::LabelledButton(*gameOver, "Review", Centred({0.0f, -500.0f}, {340.0f, 120.0f}), "复盘",
                                     44.0f, panel::CONFIRM);
    button_->onClick.AddListener([this] { Open(); });
    // Hidden until Offer brings a review, so Open has something to show whenever the button can be
    // tapped.
    button_->Owner().SetActive(false);

    engine::SceneObject& shade = panel::Element(canvas, PANEL, panel::Inset(0.0f, 0.0f, 0.0f, 0.0f));
    engine::SceneObject& card = panel::ShadeWithCard(shade, Centred({}, CARD_SIZE));
    title_ = &TextAt(card, "Title", {0.0f, 550.0f}, {880.0f, 80.0f}, 52.0f, panel::ACCENT);
    summary_ = &TextAt(card, "Summary", {0.0f, 460.0f}, {880.0f, 70.0f}, 36.0f, panel::INK);
    BuildChart(card);
    TextAt(card, "CostliestTitle", {0.0f, -160.0f}, {880.0f, 60.0f}, 36.0f, panel::ACCENT)
        .SetText("代价最大的三步");
    for (std::size_t i = 0; i < costly_.size(); ++i) {
        const std::string name = "Costly" + std::to_string(i + 1);
        // Rows go downwards from the top one: -230, -300, -370.
        costly_[i] = &TextAt(card, name.c_str(), {0.0f, COSTLY_TOP - COSTLY_STEP * static_cast<float>(i)},
                             {880.0f, 60.0f}, 30.0f, panel::INK, engine::HorizontalAlignment::Left);
    }
    panel::LabelledButton(card, "Close", Centred({0.0f, -520.0f}, {340.0f, 120.0f}), "关闭", 44.0f,
                          panel::CONFIRM)
        .onClick.AddListener([this] { Close(); });
    shade.SetActive(false);
    panel_ = &shade;
}

void ReviewPanel::BuildChart(engine::SceneObject& card) {
    engine::SceneObject& chart =
        panel::Element(card, "Chart", Centred({0.0f, CHART_BOTTOM + CHART_SIZE.y / 2.0f}, CHART_SIZE));
    // 840 units over 21 turns gives slots of 40: a bar of 28 leaves a gap of 12, and the centres
    // run from 20 for turn 1 to 820 for turn 21.
    const float slot = CHART_SIZE.x / static_cast<float>(GameReview::TURNS);
    for (std::size_t turn = 1; turn <= GameReview::TURNS; ++turn) {
        const float x = slot * (static_cast<float>(turn) - 0.5f);
        // The pivot is on the bar's bottom edge, so Fill can change the height alone and the bar
        // grows upwards from the axis.
        engine::SceneObject& bar =
            panel::Element(chart, "Turn" + std::to_string(turn),
                           {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {x, 0.0f}, {BAR_WIDTH, STUB_HEIGHT}});
        auto& image = bar.AddComponent<engine::Image>();
        image.color = panel::ACCENT;
        image.raycastTarget = false;
        bars_[turn - 1] = bar.GetComponent<engine::RectTransform>();
        if (std::find(LABELLED_TURNS.begin(), LABELLED_TURNS.end(), turn) != LABELLED_TURNS.end()) {
            engine::SceneObject& label =
                panel::Element(chart, "Label" + std::to_string(turn),
                               {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}, {x, -8.0f}, {80.0f, 40.0f}});
            panel::Label(label, std::to_string(turn), 26.0f, panel::INK, engine::HorizontalAlignment::Center);
        }
    }
    // Anchored across the chart's full width and hung from its bottom edge, so the line lies under
    // the bars and hides no part of a stub.
    engine::SceneObject& axis =
        panel::Element(chart, "Axis", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {}, {0.0f, 3.0f}});
    auto& line = axis.AddComponent<engine::Image>();
    line.color = panel::INK;
    line.raycastTarget = false;
    scale_ = &panel::Label(
        panel::Element(chart, "Scale",
                       {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 8.0f}, {400.0f, 40.0f}}),
        "", 26.0f, panel::INK);
}

// Replaces the earlier review, and an empty one clears it. A panel already open keeps the texts
// and bars it was filled with.
void ReviewPanel::Offer(std::optional<GameReview> review) {
    review_ = std::move(review);
    SetShown(button_, review_.has_value());
}

void ReviewPanel::Open() {
    if (review_) {
        Show(*review_, GAME_OVER_TITLE);
    }
}

// `review` is only read while the panel is filled and no reference to it is kept, so the caller
// may drop it afterwards.
void ReviewPanel::Show(const GameReview& review, const char* title) {
    if (!panel_) {
        return;
    }
    SetText(title_, title);
    Fill(review);
    // Panels built after this one (the history's screens) would otherwise cover it.
    panel_->SetSiblingIndex(panel_->Parent()->ChildCount());
    panel_->SetActive(true);
}

void ReviewPanel::Close() {
    SetShown(panel_, false);
}

void ReviewPanel::Fill(const GameReview& review) {
    SetText(summary_, ReviewSummaryText(review));
    // The costliest turn sets the chart's scale, so bars compare turns within one game, not
    // between games.
    const double worst = *std::max_element(review.lossPerTurn.begin(), review.lossPerTurn.end());
    SetText(scale_, worst > 0.0 ? fmt::format("每回合损失（最高 {:.1f} 分）", worst) : "每回合损失");
    for (std::size_t turn = 0; turn < bars_.size(); ++turn) {
        const double loss = review.lossPerTurn[turn];
        // With a worst loss of 8, a loss of 2 gives 2 / 8 * 380 = 95. A game without loss has a
        // worst of 0, and the check avoids dividing by it.
        const float height = worst > 0.0 ? static_cast<float>(loss / worst) * CHART_HEIGHT : 0.0f;
        if (bars_[turn]) {
            // Small losses are raised to the stub too: 0.05 against 8 would be about 2.4 high and
            // is drawn at 4.
            bars_[turn]->sizeDelta.y = std::max(height, STUB_HEIGHT);
        }
    }
    // `costliest` holds indices into `decisions` and may be shorter than the rows. Leftover rows
    // are emptied, or they would still show the previously shown game; the first one says instead
    // that there were no mistakes.
    for (std::size_t i = 0; i < costly_.size(); ++i) {
        SetText(costly_[i], i < review.costliest.size()
                                ? CostlyDecisionText(review.decisions[review.costliest[i]])
                                : std::string(i == 0 ? "没有失误" : ""));
    }
}

} // namespace SixDiceGame
