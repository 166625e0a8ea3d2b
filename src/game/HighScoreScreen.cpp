// Building the high-score card once, and writing the journal's best games into its rows on every opening.
#include "game/HighScoreScreen.h"

#include "engine/core/Engine.h"
#include "game/detail/HistoryCard.h"
#include "game/detail/PanelParts.h"

#include <string>

namespace SixDiceGame {
namespace {

constexpr const char* TITLE = "排行榜";
constexpr engine::Vec2 CARD_SIZE{940.0f, 1400.0f};
constexpr float HEADER_Y = -190.0f;
constexpr float FIRST_ROW_Y = -290.0f;
constexpr float ROW_STEP = 96.0f;
constexpr float ROW_HEIGHT = 84.0f;
constexpr float ROW_INSET = 50.0f;
constexpr float ROW_TEXT_SIZE = 44.0f;
constexpr float HEADER_TEXT_SIZE = 36.0f;
constexpr engine::Color NO_BAND{0.0f, 0.0f, 0.0f, 0.0f};

// The columns of a row, from its left end: where each starts and how wide it is.
struct Column {
    float left;
    float width;
    engine::HorizontalAlignment align;
};
constexpr Column PLACE{20.0f, 90.0f, engine::HorizontalAlignment::Right};
constexpr Column DATE{150.0f, 400.0f, engine::HorizontalAlignment::Left};
constexpr Column TOTAL{540.0f, 150.0f, engine::HorizontalAlignment::Right};
constexpr Column MARK{710.0f, 110.0f, engine::HorizontalAlignment::Center};

panel::Placement RowAt(float y, float height = ROW_HEIGHT) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, {-2 * ROW_INSET, height}};
}

engine::Text& Cell(engine::SceneObject& row, const char* name, const Column& column, float size,
                   engine::Color color, std::string text = {}) {
    engine::SceneObject& cell = panel::Element(
        row, name, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {column.left, 0.0f}, {column.width, 0.0f}});
    return panel::Label(cell, std::move(text), size, color, column.align);
}

} // namespace

void HighScoreScreen::Awake() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    if (!canvas) {
        return;
    }
    const panel::HistoryCard built = panel::BuildHistoryCard(*canvas, PANEL, TITLE, CARD_SIZE);
    panel_ = built.panel;
    engine::SceneObject& card = *built.card;
    engine::SceneObject& header = panel::Element(card, "Header", RowAt(HEADER_Y));
    Cell(header, "Place", PLACE, HEADER_TEXT_SIZE, panel::ACCENT, "名次");
    Cell(header, "Date", DATE, HEADER_TEXT_SIZE, panel::ACCENT, "日期");
    Cell(header, "Total", TOTAL, HEADER_TEXT_SIZE, panel::ACCENT, "总分");
    for (int i = 0; i < PLACES; ++i) {
        rows_[static_cast<std::size_t>(i)] = BuildRow(card, i);
    }
    engine::SceneObject& empty =
        panel::Element(card, "Empty", RowAt(FIRST_ROW_Y - 2 * ROW_STEP, 3 * ROW_HEIGHT));
    empty_ = &panel::Label(empty, NO_GAMES, ROW_TEXT_SIZE, panel::INK, engine::HorizontalAlignment::Center);
    panel::OpenFrom(*canvas, {TITLE_BUTTON, GAME_OVER_BUTTON}, [this] { Open(); });
}

HighScoreScreen::Row HighScoreScreen::BuildRow(engine::SceneObject& card, int index) {
    engine::SceneObject& row = panel::Element(card, "Row" + std::to_string(index + 1),
                                              RowAt(FIRST_ROW_Y - ROW_STEP * static_cast<float>(index)));
    auto& band = row.AddComponent<engine::Image>();
    band.color = NO_BAND;
    band.raycastTarget = false;
    return {&row,
            &band,
            &Cell(row, "Place", PLACE, ROW_TEXT_SIZE, panel::ACCENT),
            &Cell(row, "Date", DATE, ROW_TEXT_SIZE, panel::INK),
            &Cell(row, "Total", TOTAL, ROW_TEXT_SIZE, panel::INK),
            &Cell(row, "Mark", MARK, ROW_TEXT_SIZE, panel::INK)};
}

bool HighScoreScreen::IsShown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

void HighScoreScreen::Open() {
    if (!panel_) {
        return;
    }
    Fill();
    panel_->SetActive(true);
}

void HighScoreScreen::Fill() {
    const GameJournal* journal = panel::JournalOfTheGame(Owner());
    const std::vector<RankedGame> top = journal ? journal->TopGames(PLACES) : std::vector<RankedGame>{};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const bool filled = i < top.size();
        row.object->SetActive(filled);
        if (!filled) {
            continue;
        }
        const RankedGame& game = top[i];
        row.place->SetText(std::to_string(game.place));
        row.date->SetText(game.endedAt);
        row.total->SetText(std::to_string(game.total));
        row.mark->SetText(game.isLatest ? LATEST_MARK : "");
        // The red band keeps every label of the row readable: accent on red would be too faint.
        row.band->color = game.isLatest ? panel::CONFIRM : NO_BAND;
        row.place->color = game.isLatest ? panel::INK : panel::ACCENT;
    }
    empty_->Owner().SetActive(top.empty());
}

} // namespace SixDiceGame
