// Keys to taps: which panel takes the keys, where each key's tap lands, and a tap spread over two frames
// like a real finger's.
#include "game/KeyboardShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/HighScoreScreen.h"
#include "game/HintView.h"

#include <array>
#include <string>

namespace SixDiceGame {
namespace {

// The position in this array plus one is the die's number.
constexpr std::array<engine::Key, 6> DIE_KEYS = {engine::Key::Digit1, engine::Key::Digit2,
                                                 engine::Key::Digit3, engine::Key::Digit4,
                                                 engine::Key::Digit5, engine::Key::Digit6};

struct FocusKey {
    engine::Key key;
    FocusMove move;
};
constexpr std::array<FocusKey, 4> ARROWS = {{{engine::Key::Left, FocusMove::Left},
                                             {engine::Key::Right, FocusMove::Right},
                                             {engine::Key::Up, FocusMove::Up},
                                             {engine::Key::Down, FocusMove::Down}}};

bool ConfirmPressed(const engine::Input& input) {
    return input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Enter);
}

engine::SceneObject* UnderCanvas(const engine::Scene& scene, std::string_view path) {
    engine::SceneObject* canvas = scene.Find("Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
}

} // namespace

// Control has to be held while Q goes down, so holding both keys asks only once.
bool KeyboardShortcuts::QuitAsked(const engine::Input& input) {
    return input.GetKey(engine::Key::Control) && input.GetKeyDown(engine::Key::Q);
}

// The order within a frame matters: the last tap is lifted first, then the keys are read and may
// start a new one, and the frame is placed last so that it shows this frame's layout and focus.
void KeyboardShortcuts::Update() {
    engine::Engine& engine = GetEngine();
    // Must come before TapAt, which overwrites lifting_: otherwise a key pressed in the very next
    // frame would lose the point to lift, and the earlier touch would never end.
    if (lifting_) {
        engine.InjectPointerEvent({engine::PointerEventKind::TouchUp, *lifting_, KEY_FINGER});
        lifting_.reset();
    }
    const engine::Input& input = engine.GetInput();
    const std::optional<Dialog> dialog = TopDialog();
    if (dialog && dialog->isTitle && focus_.Current()) {
        focus_.Hide(); // the title: the next game's focus starts afresh
    }
    // Only one side reads the keys. While a dialog is shown, Tab, the arrows, H and the digits do
    // not reach the game beneath.
    const std::optional<engine::Vec2> target =
        dialog ? DialogKeyTarget(*dialog, input) : GameKeyTarget(input);
    if (target) {
        TapAt(*target);
    }
    focus_.Follow(engine);
}

// The shown dialog drawn last (on top), if any.
std::optional<KeyboardShortcuts::Dialog> KeyboardShortcuts::TopDialog() const {
    // Each entry holds the panel, the button for Space and Enter, the button for Esc, and whether
    // it is the title. The title has no button for Esc, so Esc does nothing there. The order of
    // entries carries no meaning, as the sibling index decides which panel is on top.
    static constexpr std::array<Dialog, 8> DIALOGS = {
        {{"ShowTip", "ShowTip/Image/Yes", "ShowTip/Image/No", false},
         {"GameOver", "GameOver/Yes", "GameOver/Yes", false},
         {"MainPanel", "MainPanel/Yes", nullptr, true},
         {"RulesPanel", "RulesPanel/Card/Close", "RulesPanel/Card/Close", false},
         {"SettingsPanel", "SettingsPanel/Card/Close", "SettingsPanel/Card/Close", false},
         {"ReviewPanel", "ReviewPanel/Card/Close", "ReviewPanel/Card/Close", false},
         {"HighScorePanel", "HighScorePanel/Card/Close", "HighScorePanel/Card/Close", false},
         {"StatisticsPanel", "StatisticsPanel/Card/Close", "StatisticsPanel/Card/Close", false}}};
    std::optional<Dialog> top;
    std::size_t topIndex = 0;
    for (const Dialog& dialog : DIALOGS) {
        const engine::SceneObject* panel = UnderCanvas(GetEngine().GetScene(), dialog.panel);
        // The panels are siblings under the canvas and a higher index is drawn later, so the
        // highest one shown is on top. The test for an empty top lets a panel at index 0 be chosen
        // too.
        if (panel && panel->ActiveInHierarchy() && (!top || panel->SiblingIndex() > topIndex)) {
            top = dialog;
            topIndex = panel->SiblingIndex();
        }
    }
    return top;
}

std::optional<engine::Vec2> KeyboardShortcuts::DialogKeyTarget(const Dialog& dialog,
                                                               const engine::Input& input) const {
    if (ConfirmPressed(input)) {
        // A focused row of the high-score table comes before the dialog's own button; without
        // this, Enter would close the table instead of opening the row's review.
        const std::optional<engine::Vec2> row = FocusedTableRowPoint(dialog);
        return row ? row : ButtonPoint(dialog.confirm);
    }
    if (!input.GetKeyDown(engine::Key::Escape) || !dialog.cancel) {
        return std::nullopt;
    }
    // A tip without a question shows no cancel button: Esc closes it with its only one.
    const std::optional<engine::Vec2> cancel = ButtonPoint(dialog.cancel);
    return cancel ? cancel : ButtonPoint(dialog.confirm);
}

// Returns at most one tap a frame. When several keys go down together, Space or Enter wins over
// Esc, then H, then the lowest die number.
std::optional<engine::Vec2> KeyboardShortcuts::GameKeyTarget(const engine::Input& input) {
    engine::Engine& engine = GetEngine();
    if (input.GetKeyDown(engine::Key::Tab)) {
        // Moving the focus makes no tap and does not return, so an Enter in the same frame acts on
        // the newly focused element.
        focus_.Move(engine, input.GetKey(engine::Key::Shift) ? FocusMove::Previous : FocusMove::Next);
    }
    for (const FocusKey& arrow : ARROWS) {
        if (input.GetKeyDown(arrow.key)) {
            focus_.Move(engine, arrow.move);
        }
    }
    if (ConfirmPressed(input)) {
        const std::optional<engine::Vec2> focused = focus_.TapPoint(engine);
        // Without a usable focus, Space and Enter roll the dice.
        return focused ? focused : ButtonPoint(ROLL_BUTTON);
    }
    if (input.GetKeyDown(engine::Key::Escape)) {
        return ButtonPoint(EXIT_BUTTON);
    }
    if (input.GetKeyDown(engine::Key::H)) {
        return ButtonPoint(HintView::BUTTON);
    }
    for (std::size_t i = 0; i < DIE_KEYS.size(); ++i) {
        if (input.GetKeyDown(DIE_KEYS[i])) {
            return DiePoint(static_cast<int>(i) + 1);
        }
    }
    return std::nullopt;
}

// A missing or hidden button gives no point, so its key does nothing, or DialogKeyTarget falls
// back to the confirm button.
std::optional<engine::Vec2> KeyboardShortcuts::ButtonPoint(std::string_view pathUnderCanvas) const {
    engine::SceneObject* button = UnderCanvas(GetEngine().GetScene(), pathUnderCanvas);
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->ActiveInHierarchy()) {
        return std::nullopt;
    }
    // The layout is run before the rectangle is read, so the tap lands where the button is now,
    // even if it was shown or moved in this frame.
    GetEngine().RunLayout();
    return rect->ScreenRect().Center();
}

std::optional<engine::Vec2> KeyboardShortcuts::FocusedTableRowPoint(const Dialog& dialog) const {
    // The view compares the characters of the two names; comparing the bare pointers would only
    // tell whether they are the same string in memory.
    const auto* table = std::string_view(dialog.panel) == HighScoreScreen::PANEL
                            ? GetEngine().GetScene().FindFirst<HighScoreScreen>()
                            : nullptr;
    const engine::SceneObject* row = table ? table->FocusedRow() : nullptr;
    const auto* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    GetEngine().RunLayout();
    return rect->ScreenRect().Center();
}

// A die stands in the world, so its centre is projected through the main camera and no layout run
// is needed.
std::optional<engine::Vec2> KeyboardShortcuts::DiePoint(int number) const {
    engine::SceneObject* dice = GetEngine().GetScene().Find("DiceList");
    engine::SceneObject* die = dice ? dice->FindChild(std::to_string(number)) : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetEngine().GetScene());
    if (!die || !camera) {
        return std::nullopt;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(die->WorldPosition(), GetEngine().ScreenSize());
    return engine::Vec2{screen.x, screen.y};
}

// Sends only the press. The point is kept so that the next Update lifts the same finger at the
// same place, which completes the tap.
void KeyboardShortcuts::TapAt(engine::Vec2 screenPoint) {
    GetEngine().InjectPointerEvent({engine::PointerEventKind::TouchDown, screenPoint, KEY_FINGER});
    lifting_ = screenPoint;
}

} // namespace SixDiceGame
