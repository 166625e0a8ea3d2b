// Building the high-score card once, writing the journal's best games into its rows on every opening,
// and opening a row's review.
#include "game/HighScoreScreen.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "game/SixDiceGameManager.h"
#include "game/detail/HistoryCard.h"
#include "game/detail/PanelParts.h"

#include <algorithm>
#include <string>

namespace SixDiceGame {
namespace {

// Builds a hidden-until-opened card of ranked games whose rows can be picked by tap or by the Up
// and Down keys. Awake creates all the rows once; each Open refills them from the journal before
// showing the panel, hiding the rows it has no game for. Fill also clears the keyboard focus and
// decides whether rows take taps. Paint is the one place that colours a filled row, from its
// latest-game mark and the focus.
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
constexpr engine::Color FOCUS_BAND{1.0f, 0.84f, 0.45f, 0.3f};
constexpr engine::Color FOCUS_ON_LATEST_BAND{0.92f, 0.36f, 0.3f, 1.0f};

// The columns of a row, from its left end: where each starts and how wide it is.
struct Column {
    float left;
    float width;
    engine::HorizontalAlignment align;
};
// The last column ends at 820, inside the 840 units that RowAt leaves of the 940-wide card.
constexpr Column PLACE{20.0f, 90.0f, engine::HorizontalAlignment::Right};
constexpr Column DATE{150.0f, 400.0f, engine::HorizontalAlignment::Left};
constexpr Column TOTAL{540.0f, 150.0f, engine::HorizontalAlignment::Right};
constexpr Column MARK{710.0f, 110.0f, engine::HorizontalAlignment::Center};

// Stretches across the card's top edge, with y measured down from it as a negative number to the
// row's middle. The negative width takes ROW_INSET off both sides: 940 - 100 = 840.
panel::Placement RowAt(float y, float height = ROW_HEIGHT) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, {-2 * ROW_INSET, height}};
}

// Anchored to the row's left end and stretched over its full height, so the height given is 0.
// Returns the label so that BuildRow can keep it for later refills.
engine::Text& Cell(engine::SceneObject& row, const char* name, const Column& column, float size,
                   engine::Color color, std::string text = {}) {
    engine::SceneObject& cell = panel::Element(
        row, name, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {column.left, 0.0f}, {column.width, 0.0f}});
    return panel::Label(cell, std::move(text), size, color, column.align);
}

} // namespace

void HighScoreScreen::Awake() {
    // Without a canvas nothing is built and panel_ stays unset; IsShown and Open both test it
    // before going further.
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
    // Centred where the third row would be, at -290 - 192 = -482, and shown in place of the rows
    // when there are no games.
    engine::SceneObject& empty =
        panel::Element(card, "Empty", RowAt(FIRST_ROW_Y - 2 * ROW_STEP, 3 * ROW_HEIGHT));
    empty_ = &panel::Label(empty, NO_GAMES, ROW_TEXT_SIZE, panel::INK, engine::HorizontalAlignment::Center);
    panel::OpenFrom(*canvas, {TITLE_BUTTON, GAME_OVER_BUTTON}, [this] { Open(); });
}

// Creates one row with empty cells, which Fill writes later. The returned list must follow the
// order in which Row declares its fields.
HighScoreScreen::Row HighScoreScreen::BuildRow(engine::SceneObject& card, int index) {
    engine::SceneObject& row = panel::Element(card, "Row" + std::to_string(index + 1),
                                              RowAt(FIRST_ROW_Y - ROW_STEP * static_cast<float>(index)));
    auto& band = row.AddComponent<engine::Image>();
    band.color = NO_BAND;
    // The band ignores taps until Fill finds that stored games can be reviewed.
    band.raycastTarget = false;
    auto& button = row.AddComponent<engine::Button>();
    // Captures the row's index, not a game id, because each opening may put another game in the
    // row; the id is read at the moment of the click.
    button.onClick.AddListener([this, index] {
        if (auto* game = GetEngine().GetScene().FindFirst<SixDiceGameManager>()) {
            game->ReviewStoredGame(rows_[static_cast<std::size_t>(index)].game);
        }
    });
    return {&row,
            &band,
            &Cell(row, "Place", PLACE, ROW_TEXT_SIZE, panel::ACCENT),
            &Cell(row, "Date", DATE, ROW_TEXT_SIZE, panel::INK),
            &Cell(row, "Total", TOTAL, ROW_TEXT_SIZE, panel::INK),
            &Cell(row, "Mark", MARK, ROW_TEXT_SIZE, panel::INK),
            &button};
}

// False too when the scene has no manager. Fill uses it for taps and Update for keys, so both ways
// of choosing a row follow the same rule.
bool HighScoreScreen::RowsOpenReviews() const {
    const auto* game = GetEngine().GetScene().FindFirst<SixDiceGameManager>();
    return game && game->CanReviewStoredGames();
}

void HighScoreScreen::Update() {
    if (!IsShown() || !RowsOpenReviews()) {
        return;
    }
    const engine::Input& input = GetEngine().GetInput();
    if (input.GetKeyDown(engine::Key::Down)) {
        MoveFocus(1);
    }
    if (input.GetKeyDown(engine::Key::Up)) {
        MoveFocus(-1);
    }
}

void HighScoreScreen::MoveFocus(int step) {
    // With no rows, last would be -1 and the clamp below would get a lower bound above its upper
    // one.
    if (shownRows_ == 0) {
        return;
    }
    // Signed, because a step up from row 0 gives -1, which must clamp to 0 instead of wrapping.
    // The focus stops at both ends: with 4 rows shown, Down on index 3 stays there.
    const auto last = static_cast<std::ptrdiff_t>(shownRows_) - 1;
    // The first key press lands on the first row, whichever way it points.
    const std::ptrdiff_t next =
        focused_ ? std::clamp(static_cast<std::ptrdiff_t>(*focused_) + step, std::ptrdiff_t{0}, last) : 0;
    // The old row is cleared before the new one is lit; at either end they are the same row, and
    // the reverse order would leave it unlit.
    if (focused_) {
        Paint(rows_[*focused_], false);
    }
    focused_ = static_cast<std::size_t>(next);
    Paint(rows_[*focused_], true);
}

// The focus outlives closing the panel, until the next Fill, hence the test for being shown.
engine::SceneObject* HighScoreScreen::FocusedRow() const {
    return IsShown() && focused_ ? rows_[*focused_].object.Get() : nullptr;
}

bool HighScoreScreen::IsShown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

void HighScoreScreen::Open() {
    if (!panel_) {
        return;
    }
    // Filled before it is shown, so the previous opening's rows and focus never appear.
    Fill();
    panel_->SetActive(true);
}

void HighScoreScreen::Fill() {
    const GameJournal* journal = panel::JournalOfTheGame(Owner());
    // No journal is treated like a journal without games: the empty message shows.
    const std::vector<RankedGame> top = journal ? journal->TopGames(PLACES) : std::vector<RankedGame>{};
    const bool tappable = RowsOpenReviews();
    shownRows_ = std::min(top.size(), rows_.size());
    focused_.reset();
    // Runs over all rows, not just the games, so that rows left from a longer list are hidden.
    // Games beyond the last row are ignored.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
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
        row.game = game.id;
        // Must be set before Paint, which reads it to choose the colours.
        row.isLatest = game.isLatest;
        row.button->interactable = tappable;
        row.band->raycastTarget = tappable;
        Paint(row, false);
    }
    empty_->Owner().SetActive(top.empty());
}

// Sets both colours on every call, so a reused row keeps nothing of its former look. Focus has its
// own colour on the latest game's row, since that row already has a band.
void HighScoreScreen::Paint(const Row& row, bool focused) const {
    if (row.isLatest) {
        row.band->color = focused ? FOCUS_ON_LATEST_BAND : panel::CONFIRM;
    } else {
        row.band->color = focused ? FOCUS_BAND : NO_BAND;
    }
    // The red band keeps every label of the row readable: accent on red would be too faint.
    row.place->color = row.isLatest ? panel::INK : panel::ACCENT;
}

} // namespace SixDiceGame
