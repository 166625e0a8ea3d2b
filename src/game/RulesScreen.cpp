// Building the rules page once, and scrolling it by whole rows: a line is shown only while all of it is
// in view, so the page needs no clipping.
#include "game/RulesScreen.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/RulesScreenText.h"
#include "game/detail/PanelParts.h"

#include <algorithm>
#include <cmath>

namespace SixDiceGame {
namespace {

// Awake builds the whole page once, leaves it hidden and hooks both openers to Open. BuildPage
// gives each text line a first row and a row count. From then on scrolling only changes firstRow_,
// and ShowRows derives from it which lines are active, where they sit and where the thumb is.
// Keys, wheel and drag all end in ScrollBy, which keeps firstRow_ within the page. The number of
// rows that fit comes from the laid-out viewport, so a layout has to run before FitPage can count
// them.
constexpr const char* TITLE = "玩法说明";
constexpr const char* CLOSE = "关闭";
constexpr const char* BOARD_BUTTON_LABEL = "玩法";

// The card over the screen, and the page inside it (canvas units).
constexpr float CARD_SIDE = 30.0f;
constexpr float CARD_END = 40.0f;
constexpr float PAGE_LEFT = 60.0f;
constexpr float PAGE_RIGHT = 80.0f;
constexpr float PAGE_TOP = 150.0f;
constexpr float PAGE_BOTTOM = 190.0f;
constexpr float TRACK_WIDTH = 10.0f;
constexpr float TRACK_FROM_RIGHT = 45.0f;
constexpr engine::Color TRACK{1.0f, 0.96f, 0.88f, 0.15f};
constexpr engine::Color THUMB{1.0f, 0.84f, 0.45f, 0.7f};
// A line is cut into rows by the label's own line breaking; measured widths leave it some room.
constexpr float WRAP_ROOM = 0.92f;

// The board's button: left of the dice, above the +1 booster, in the exit button's brown.
constexpr engine::Vec2 BOARD_BUTTON_CENTRE{85.0f, 320.0f};
constexpr float BOARD_BUTTON_SIZE = 120.0f;
constexpr engine::Color BOARD_BUTTON_COLOUR{0.5f, 0.27f, 0.16f, 1.0f};

// The default case serves Body; a Gap never gets here, because BuildPage skips it before asking
// for a size.
float FontSize(RulesLineKind kind) {
    switch (kind) {
    case RulesLineKind::Section:
        return 42.0f;
    case RulesLineKind::Rule:
        return 34.0f;
    default:
        return 32.0f;
    }
}

engine::Color Colour(RulesLineKind kind) {
    return kind == RulesLineKind::Body ? panel::INK : panel::ACCENT;
}

// ShowRows runs this over every line at each scroll, so objects already in the wanted state are
// left alone.
void SetShownIfChanged(engine::SceneObject& object, bool shown) {
    if (object.ActiveSelf() != shown) {
        object.SetActive(shown);
    }
}

} // namespace

// Without a canvas nothing is built and panel_ stays null, a state that Open, Close and IsShown
// each check for.
void RulesScreen::Awake() {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    if (!canvas) {
        return;
    }
    Build(*canvas);
    BuildBoardButton(*canvas);
    if (engine::SceneObject* opener = canvas->FindChild(TITLE_BUTTON)) {
        if (auto* button = opener->GetComponent<engine::Button>()) {
            button->onClick.AddListener([this] { Open(); });
        }
    }
}

void RulesScreen::Build(engine::SceneObject& canvas) {
    engine::SceneObject& shade = panel::Element(canvas, PANEL, panel::Inset(0, 0, 0, 0));
    panel_ = &shade;
    engine::SceneObject& card =
        panel::ShadeWithCard(shade, panel::Inset(CARD_SIDE, CARD_END, CARD_SIDE, CARD_END));
    engine::SceneObject& title = panel::Element(
        card, "Title", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -35.0f}, {0.0f, 90.0f}});
    panel::Label(title, TITLE, 56.0f, panel::ACCENT, engine::HorizontalAlignment::Center);
    panel::LabelledButton(card, "Close",
                          {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 95.0f}, {340.0f, 120.0f}}, CLOSE,
                          48.0f, panel::CONFIRM)
        .onClick.AddListener([this] { Close(); });

    // The anchors stretch with the card's height, so the negative height is what gets taken off
    // it: 190 + 150 = 340 units. Shifting the centre up by (190 - 150) / 2 = 20 lines the track up
    // with the page's top and bottom edges.
    engine::SceneObject& track = panel::Element(card, "Track",
                                                {{1.0f, 0.0f},
                                                 {1.0f, 1.0f},
                                                 {0.5f, 0.5f},
                                                 {-TRACK_FROM_RIGHT, (PAGE_BOTTOM - PAGE_TOP) / 2.0f},
                                                 {TRACK_WIDTH, -(PAGE_BOTTOM + PAGE_TOP)}});
    track.AddComponent<engine::Image>().color = TRACK;
    // The thumb starts with no inset, so its edges lie on its anchors. ShowRows then only has to
    // move the two vertical anchors to size and place it.
    engine::SceneObject& thumb = panel::Element(track, "Thumb", panel::Inset(0, 0, 0, 0));
    thumb.AddComponent<engine::Image>().color = THUMB;
    thumb_ = thumb.GetComponent<engine::RectTransform>();

    engine::SceneObject& page =
        panel::Element(card, "Page", panel::Inset(PAGE_LEFT, PAGE_BOTTOM, PAGE_RIGHT, PAGE_TOP));
    viewport_ = page.GetComponent<engine::RectTransform>();
    BuildPage(page, canvas);
    shade.SetActive(false);
}

void RulesScreen::BuildPage(engine::SceneObject& page, const engine::SceneObject& canvas) {
    const auto* layout = canvas.GetComponent<engine::Canvas>();
    const float reference = layout ? layout->referenceResolution.x : 1080.0f;
    // With a reference width of 1080 this is (1080 - 60 - 60 - 80) * 0.92 = 809.6 units.
    const float width = (reference - 2 * CARD_SIDE - PAGE_LEFT - PAGE_RIGHT) * WRAP_ROOM;
    const engine::Backend& backend = GetEngine().GetBackend();
    int row = 0;
    for (const RulesLine& line : BuildRulesLines()) {
        if (line.kind == RulesLineKind::Gap) {
            // A gap takes up a row number but gets no element, so it shows as an empty row and
            // still counts in rowCount_.
            ++row;
            continue;
        }
        const float size = FontSize(line.kind);
        // The markup is stripped first, since its tags would add to the measured width without
        // being drawn.
        const float measured = backend.MeasureText(engine::StripRichText(line.text), size).x;
        // Rounded up to whole rows: a text 1700 wide on a width of 809.6 needs 2.1 rows and takes
        // 3. An empty text measures 0 and still takes one row.
        const int rows = std::max(1, static_cast<int>(std::ceil(measured / width)));
        engine::SceneObject& element = panel::Element(
            page, "Line",
            {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, static_cast<float>(rows) * ROW_HEIGHT}});
        panel::Label(element, line.text, size, Colour(line.kind));
        lines_.push_back({&element, element.GetComponent<engine::RectTransform>(), row, rows});
        row += rows;
    }
    rowCount_ = row;
}

void RulesScreen::BuildBoardButton(engine::SceneObject& canvas) {
    engine::Button& button = panel::LabelledButton(canvas, BOARD_BUTTON,
                                                   {{0.0f, 0.0f},
                                                    {0.0f, 0.0f},
                                                    {0.5f, 0.5f},
                                                    BOARD_BUTTON_CENTRE,
                                                    {BOARD_BUTTON_SIZE, BOARD_BUTTON_SIZE}},
                                                   BOARD_BUTTON_LABEL, 34.0f, BOARD_BUTTON_COLOUR);
    button.onClick.AddListener([this] { Open(); });
    // If the exit button is not found, the new button keeps the place in the order that it got
    // when it was added.
    if (engine::SceneObject* exit = canvas.FindChild(BOARD_BUTTON_AFTER)) {
        button.Owner().SetSiblingIndex(exit->SiblingIndex() + 1);
    }
}

bool RulesScreen::IsShown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

// Each opening starts at the top of the page, with no drag or pending close left over from the
// last time.
void RulesScreen::Open() {
    if (!panel_) {
        return;
    }
    panel_->SetActive(true);
    closing_ = false;
    drag_.reset();
    firstRow_ = 0;
    // The panel has to be active and laid out before FitPage, which reads the viewport's height.
    GetEngine().RunLayout();
    FitPage();
    // FitPage redraws only when the number of visible rows changes, so the reset of firstRow_
    // needs its own redraw here.
    ShowRows();
}

void RulesScreen::FitPage() {
    // A partly visible row does not count: a height of 1020 holds 20 rows of 50. At least one row
    // is assumed, however small the page.
    const int rows = std::max(1, static_cast<int>(viewport_->LocalRect().Size().y / ROW_HEIGHT));
    if (rows != visibleRows_) {
        visibleRows_ = rows;
        // A taller view lowers the last allowed first row. With 100 rows, going from 20 to 30
        // visible moves firstRow_ from 80 back to 70, so the page still ends at its last row.
        firstRow_ = std::min(firstRow_, MaxFirstRow());
        ShowRows();
    }
}

void RulesScreen::Close() {
    closing_ = false;
    drag_.reset();
    if (panel_) {
        panel_->SetActive(false);
    }
}

void RulesScreen::ScrollBy(int rows) {
    // MaxFirstRow is 0 when everything fits, so the range is valid and the page then stays put.
    const int target = std::clamp(firstRow_ + rows, 0, MaxFirstRow());
    if (target != firstRow_) {
        firstRow_ = target;
        ShowRows();
    }
}

void RulesScreen::ShowRows() {
    for (const Line& line : lines_) {
        if (!line.object || !line.rect) {
            continue;
        }
        // Both ends must be inside. With rows 0 to 19 in view, a three-row line starting at row 18
        // would end at row 20, so it is hidden whole.
        const bool inView = line.row >= firstRow_ && line.row + line.rows <= firstRow_ + visibleRows_;
        SetShownIfChanged(*line.object, inView);
        if (inView) {
            // Lines hang from the page's top edge, so y goes negative downwards: row 12 with
            // firstRow_ 10 sits at -100.
            line.rect->anchoredPosition.y = -static_cast<float>(line.row - firstRow_) * ROW_HEIGHT;
        }
    }
    if (thumb_) {
        const bool scrolls = rowCount_ > visibleRows_;
        // The thumb's parent is the track, so both disappear when the page fits as a whole.
        SetShownIfChanged(*thumb_->Owner().Parent(), scrolls);
        const float total = static_cast<float>(std::max(rowCount_, 1));
        // Anchors run from 0 at the bottom to 1 at the top. With 100 rows, 20 visible and
        // firstRow_ 10, the thumb spans 0.7 to 0.9 of the track.
        thumb_->anchorMin.y = 1.0f - static_cast<float>(firstRow_ + visibleRows_) / total;
        thumb_->anchorMax.y = 1.0f - static_cast<float>(firstRow_) / total;
    }
}

void RulesScreen::Update() {
    if (!IsShown()) {
        return;
    }
    // Tested before any input is read, so the frame after Esc only closes the page and does not
    // scroll it.
    if (closing_) {
        Close();
        return;
    }
    if (GetEngine().GetInput().GetKeyDown(engine::Key::Escape)) {
        closing_ = true; // the exit button's tap that the key also makes lands on this page, not the board
        return;
    }
    FitPage(); // the window, and so the canvas, may have changed shape
    FollowKeysAndWheel();
    FollowDrag();
}

void RulesScreen::FollowKeysAndWheel() {
    const engine::Input& input = GetEngine().GetInput();
    // A page step keeps one row of the previous view for context: 20 visible rows move by 19. The
    // minimum of 1 keeps the keys working when a single row fits.
    const int page = std::max(1, visibleRows_ - 1);
    int rows = 0;
    rows += input.GetKeyDown(engine::Key::Down) ? 1 : 0;
    rows -= input.GetKeyDown(engine::Key::Up) ? 1 : 0;
    rows += input.GetKeyDown(engine::Key::PageDown) ? page : 0;
    rows -= input.GetKeyDown(engine::Key::PageUp) ? page : 0;
    // A positive wheel delta moves towards the top, hence the minus: a delta of 1 scrolls back 3
    // rows.
    rows -= static_cast<int>(std::lround(input.WheelDelta() * WHEEL_ROWS));
    if (rows != 0) {
        ScrollBy(rows);
    }
}

// Needs a running drag, as it reads drag_ unchecked. An empty result means the finger or button is
// gone, and FollowDrag then ends the drag.
std::optional<float> RulesScreen::DragPointerY() const {
    const engine::Input& input = GetEngine().GetInput();
    if (!drag_->finger) {
        // The frame of the release still gives a position, so the last movement counts; the drag
        // ends on the frame after.
        return input.GetMouseButton() || input.GetMouseButtonUp() ? std::optional(input.MousePosition().y)
                                                                  : std::nullopt;
    }
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        // The finger is matched by id, because its index may change as other fingers come and go.
        if (input.GetTouch(i).fingerId == *drag_->finger) {
            return input.GetTouch(i).position.y;
        }
    }
    return std::nullopt;
}

void RulesScreen::FollowDrag() {
    const engine::Input& input = GetEngine().GetInput();
    if (!drag_ && viewport_) {
        const engine::Rect page = viewport_->ScreenRect();
        for (std::size_t i = 0; i < input.TouchCount() && !drag_; ++i) {
            const engine::Touch& touch = input.GetTouch(i);
            // Only a touch that begins on the page starts a drag; one that slides in from outside
            // does not.
            if (touch.phase == engine::TouchPhase::Began && page.Contains(touch.position)) {
                drag_ = Drag{touch.fingerId, touch.position.y, firstRow_};
            }
        }
        if (!drag_ && input.GetMouseButtonDown() && page.Contains(input.MousePosition())) {
            drag_ = Drag{std::nullopt, input.MousePosition().y, firstRow_};
        }
        // The starting frame only records the position and the first row; movement is followed
        // from the next frame on.
        return;
    }
    if (!drag_) {
        return;
    }
    const std::optional<float> y = DragPointerY();
    if (!y) {
        drag_.reset();
        return;
    }
    // Screen y grows upwards: pushing the page up shows what follows.
    const float rowPixels = ROW_HEIGHT * viewport_->ScreenScale().y;
    // Distance is measured from the start of the drag, not from the last frame, so rounding does
    // not add up. At 50 pixels a row, 130 pixels give 2.6, rounded to 3 rows. A scale of zero
    // gives no movement instead of a division by zero.
    const int moved = rowPixels > 0.0f ? static_cast<int>(std::lround((*y - drag_->startY) / rowPixels)) : 0;
    // The target is absolute, startRow plus the rows moved, while ScrollBy takes a difference. A
    // key or wheel step made during a drag is therefore overridden in the same frame.
    ScrollBy(drag_->startRow + moved - firstRow_);
}

} // namespace SixDiceGame
