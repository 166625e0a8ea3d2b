// Building the statistics card once, and writing the journal's figures into it, bars included, on every
// opening.
#include "game/StatisticsScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/detail/HistoryCard.h"
#include "game/detail/PanelParts.h"
#include "rules/ScoreCategory.h"

#include <fmt/format.h>

#include <algorithm>

namespace SixDiceGame {
namespace {

// Awake lays out the fixed parts of the card once and keeps references to those whose text,
// position or visibility changes later. A press of the title button runs Open, which takes the
// current figures from the journal, passes them to Fill and only then shows the panel. Fill writes
// the summary and category labels and ends in DrawHistogram, the one step that creates and
// destroys elements after Awake. All of this hangs on panel_: while it is empty nothing has been
// built, and Open returns before touching the other members.
constexpr const char* TITLE = "统计";
constexpr engine::Vec2 CARD_SIZE{1000.0f, 1820.0f};
constexpr float INSET = 60.0f;
constexpr float SUMMARY_Y = -170.0f;
constexpr float SUMMARY_STEP = 62.0f;
constexpr float SUMMARY_SIZE = 42.0f;
// Fill writes indices 0 to 3 of summary_ directly, so this count and Fill have to change together.
constexpr int SUMMARY_LINES = 4;
constexpr float CHART_CAPTION_Y = -450.0f;
constexpr float CHART_TOP_Y = -540.0f; // the chart's top edge, from the card's top
constexpr float SMALL_SIZE = 30.0f;
constexpr float BAR_GAP = 4.0f;
constexpr float MEAN_MARK_WIDTH = 6.0f;
constexpr float CATEGORIES_CAPTION_Y = -990.0f;
constexpr float CATEGORIES_Y = -1050.0f;
constexpr float CATEGORY_STEP = 50.0f;
constexpr float CATEGORY_SIZE = 32.0f;
constexpr int CATEGORY_COLUMNS = 2;
// Division rounded up, so that an odd count still gets a row for its last entry: 13 categories
// would give (13 + 1) / 2 = 7 rows.
constexpr int CATEGORY_ROWS = (CATEGORY_COUNT + CATEGORY_COLUMNS - 1) / CATEGORY_COLUMNS;
constexpr engine::Color BAR_COLOUR = panel::ACCENT;
constexpr engine::Color AXIS_COLOUR{0.7f, 0.66f, 0.6f, 1.0f};

// A line of text across the card at `y` from its top.
engine::Text& Line(engine::SceneObject& card, const std::string& name, float y, float size,
                   engine::Color color, std::string text = {},
                   engine::HorizontalAlignment align = engine::HorizontalAlignment::Left) {
    // The anchors span the card's top edge, so the negative width is a reduction: 1000 - 120
    // leaves 880 units, 60 free on each side. The pivot is central, which makes `y` the middle of
    // the line; a 42-unit summary line is 58.8 high and fits its 62-unit step.
    engine::SceneObject& line = panel::Element(
        card, name, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, {-2 * INSET, size * 1.4f}});
    return panel::Label(line, std::move(text), size, color, align);
}

// A rectangle of plain colour under `parent`, by its lower left corner and size from the parent's lower
// left corner.
engine::SceneObject& Block(engine::SceneObject& parent, std::string name, engine::Vec2 corner,
                           engine::Vec2 size, engine::Color color) {
    // Anchors and pivot all sit at the lower left, so `corner` needs no correction for the size,
    // and a bar grows upwards from the axis as its height increases.
    engine::SceneObject& block =
        panel::Element(parent, std::move(name), {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, corner, size});
    auto& image = block.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return block;
}

// Takes a fraction and rounds to a whole percent: 0.256 becomes "26%".
std::string Percent(double share) {
    return fmt::format("{0:.0f}%", share * 100.0);
}

} // namespace

void StatisticsScreen::Awake() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    if (!canvas) {
        return;
    }
    const panel::HistoryCard built = panel::BuildHistoryCard(*canvas, PANEL, TITLE, CARD_SIZE);
    panel_ = built.panel;
    engine::SceneObject& card = *built.card;
    // The lines are centred at -170, -232, -294 and -356. The first reaches up to about -140.6,
    // just under the heading, which ends at -140.
    for (int i = 0; i < SUMMARY_LINES; ++i) {
        summary_.emplace_back(&Line(card, "Summary" + std::to_string(i + 1),
                                    SUMMARY_Y - SUMMARY_STEP * static_cast<float>(i), SUMMARY_SIZE,
                                    panel::INK));
    }
    Line(card, "ChartCaption", CHART_CAPTION_Y, SMALL_SIZE, panel::ACCENT,
         fmt::format("总分分布（每 {0} 分一档）", GameStatistics::HISTOGRAM_BUCKET));
    engine::SceneObject& chart = panel::Element(
        card, CHART,
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, CHART_TOP_Y}, {CHART_WIDTH, CHART_HEIGHT}});
    chart_ = &chart;
    Block(chart, "Axis", {0.0f, -2.0f}, {CHART_WIDTH, 2.0f}, AXIS_COLOUR);
    engine::SceneObject& note = panel::Element(
        chart, "Note", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 4.0f}, {0.0f, 44.0f}});
    chartNote_ = &panel::Label(note, "", SMALL_SIZE, panel::INK);
    engine::SceneObject& start = panel::Element(
        chart, "AxisStart", {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -6.0f}, {120.0f, 44.0f}});
    panel::Label(start, "0", SMALL_SIZE, panel::INK);
    engine::SceneObject& end = panel::Element(
        chart, "AxisEnd", {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -6.0f}, {160.0f, 44.0f}});
    axisEnd_ = &panel::Label(end, "", SMALL_SIZE, panel::INK, engine::HorizontalAlignment::Right);
    // Made once and kept across openings, unlike the bars. Its corner is a placeholder:
    // DrawHistogram sets x whenever there is something to draw and hides the mark otherwise.
    engine::SceneObject& mean = Block(chart, "Mean", {}, {MEAN_MARK_WIDTH, CHART_HEIGHT}, panel::INK);
    meanMark_ = &mean;
    // A child of the mark, so it moves and hides with it and needs no placing of its own.
    engine::SceneObject& meanText = panel::Element(
        mean, "Label", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {260.0f, 44.0f}});
    meanLabel_ = &panel::Label(meanText, "", SMALL_SIZE, panel::INK, engine::HorizontalAlignment::Center);

    Line(card, "CategoriesCaption", CATEGORIES_CAPTION_Y, SMALL_SIZE, panel::ACCENT,
         "各类别：平均分 / 得 0 分的比例");
    for (std::size_t i = 0; i < ALL_CATEGORIES.size(); ++i) {
        // Cells fill the first column downwards before starting the second. With 7 rows, index 8
        // lands in column 1, row 1: x is 60 + 440 = 500 and y is -1050 - 50 = -1100.
        const int column = static_cast<int>(i) / CATEGORY_ROWS;
        const int row = static_cast<int>(i) % CATEGORY_ROWS;
        const float width = (CARD_SIZE.x - 2 * INSET) / CATEGORY_COLUMNS;
        engine::SceneObject& cell = panel::Element(card, "Category" + std::to_string(i + 1),
                                                   {{0.0f, 1.0f},
                                                    {0.0f, 1.0f},
                                                    {0.0f, 0.5f},
                                                    {INSET + width * static_cast<float>(column),
                                                     CATEGORIES_Y - CATEGORY_STEP * static_cast<float>(row)},
                                                    {width - 20.0f, CATEGORY_STEP}});
        // Pushed in the order of ALL_CATEGORIES; Fill relies on index i meaning the same category
        // in both.
        categories_.emplace_back(&panel::Label(cell, "", CATEGORY_SIZE, panel::INK));
    }
    panel::OpenFrom(*canvas, {TITLE_BUTTON}, [this] { Open(); });
}

bool StatisticsScreen::IsShown() const {
    // Asks the scene instead of keeping a flag, because the close button hides the panel without
    // telling this class. An inactive parent also makes this false.
    return panel_ && panel_->ActiveInHierarchy();
}

void StatisticsScreen::Open() {
    if (!panel_) {
        return;
    }
    // Looked up on each opening, so games recorded since the last one are included. Without a game
    // manager the card still opens, filled from default-constructed figures.
    const GameJournal* journal = panel::JournalOfTheGame(Owner());
    Fill(journal ? journal->Statistics() : GameStatistics{});
    panel_->SetActive(true);
}

void StatisticsScreen::Fill(const GameStatistics& figures) {
    summary_[0]->SetText(fmt::format("已玩 {0} 局，完成 {1} 局", figures.gamesPlayed, figures.gamesFinished));
    summary_[1]->SetText(fmt::format("平均分 {0:.1f}，最高分 {1}", figures.meanTotal, figures.bestTotal));
    summary_[2]->SetText("大满贯达成率 " + Percent(figures.bonusRate));
    summary_[3]->SetText(
        fmt::format("最长连续：{0} 局达到 {1} 分以上", figures.bestStreak, figures.streakThreshold));
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        // Matched by category and not by position, so the order and completeness of
        // figures.categories don't matter. A category without an entry keeps its row and shows the
        // defaults of CategoryFigures.
        const auto found =
            std::find_if(figures.categories.begin(), figures.categories.end(),
                         [&](const CategoryFigures& c) { return c.category == ALL_CATEGORIES[i]; });
        const CategoryFigures shown =
            found != figures.categories.end() ? *found : CategoryFigures{ALL_CATEGORIES[i]};
        categories_[i]->SetText(fmt::format("{0}  {1:.1f} / {2}", CategoryToChinese(shown.category),
                                            shown.mean, Percent(shown.zeroRate)));
    }
    DrawHistogram(figures);
}

void StatisticsScreen::DrawHistogram(const GameStatistics& figures) {
    // The bucket count can differ between openings, so the old bars are removed and not reused.
    // Clearing the list afterwards drops the references to them.
    for (const engine::Ref<engine::SceneObject>& bar : bars_) {
        if (bar) {
            bar->Destroy();
        }
    }
    bars_.clear();
    // The empty case is tested first because max_element would return the end iterator, which must
    // not be dereferenced.
    const std::int64_t tallest =
        figures.histogram.empty() ? 0 : *std::max_element(figures.histogram.begin(), figures.histogram.end());
    // Past the early return below, both the bucket count and `tallest` are non-zero, which the
    // divisions for slot width and bar height need.
    const bool drawn = figures.gamesFinished > 0 && tallest > 0;
    meanMark_->SetActive(drawn);
    // The upper end of the last bucket: 8 buckets of 50 give "400". The mean mark below is scaled
    // by the same span, so it agrees with this label.
    axisEnd_->SetText(drawn ? std::to_string(figures.histogram.size() * GameStatistics::HISTOGRAM_BUCKET)
                            : "");
    chartNote_->SetText(drawn ? fmt::format("最多 {0} 局", tallest) : NO_GAMES);
    if (!drawn) {
        return;
    }
    const float slot = CHART_WIDTH / static_cast<float>(figures.histogram.size());
    for (std::size_t i = 0; i < figures.histogram.size(); ++i) {
        // The tallest bar fills the chart and the others are in proportion: with counts 1 and 4
        // the heights are 80 and 320. The casts come before the division to keep the fraction.
        const float height =
            CHART_HEIGHT * static_cast<float>(figures.histogram[i]) / static_cast<float>(tallest);
        // Capped at a quarter of the slot, so bars keep a positive width however many buckets
        // there are. With 8 buckets the slot is 100 and the gap 4, so the second bar starts at 102
        // and is 96 wide.
        const float gap = std::min(BAR_GAP, slot / 4.0f);
        bars_.emplace_back(&Block(*chart_, "Bar" + std::to_string(i + 1),
                                  {slot * static_cast<float>(i) + gap / 2.0f, 0.0f}, {slot - gap, height},
                                  BAR_COLOUR));
    }
    // Drawn after the bars, so that it shows over them.
    meanMark_->SetSiblingIndex(chart_->ChildCount() - 1);
    const float span = static_cast<float>(figures.histogram.size() * GameStatistics::HISTOGRAM_BUCKET);
    const float x = CHART_WIDTH * static_cast<float>(figures.meanTotal) / span;
    // The mark is pivoted at its left edge, so half its width is taken off to centre it on the
    // mean. A mean of 210 on a span of 400 gives x = 420 and a left edge at 417.
    meanMark_->GetComponent<engine::RectTransform>()->anchoredPosition.x = x - MEAN_MARK_WIDTH / 2.0f;
    meanLabel_->SetText(fmt::format("平均 {0:.1f}", figures.meanTotal));
}

} // namespace SixDiceGame
