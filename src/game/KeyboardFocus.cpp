// Which elements the focus walks, where they are on screen, the step from one to the next, and the
// frame: four thin bars under the canvas, placed before the dialogs so that they cover it.
#include "game/KeyboardFocus.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "game/detail/PanelParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace SixDiceGame {
namespace {

// Alternative scoreboards: Targets takes the first one the canvas has and ignores the rest, so the
// order here decides.
constexpr std::array<const char*, 3> BOARDS = {"ScoreboardPanel", "ScoreboardPanel_3Cols",
                                               "ScoreboardPanel_22Buttons"};
// Roll last: the arrows start from it.
constexpr std::array<const char*, 4> AFTER_DICE = {"AddCount", "ScoreDouble", "Hint", "GameManager/Six"};
// The first of these under the canvas is where the frame goes: it stays beneath every dialog.
constexpr std::array<const char*, 3> DIALOGS = {"ShowTip", "GameOver", "MainPanel"};
constexpr int DICE = 6;
constexpr engine::Color FRAME_COLOR{0.15f, 0.85f, 1.0f, 1.0f};
constexpr float FRAME_THICKNESS = 10.0f; // reference units
constexpr float FRAME_MARGIN = 6.0f;
// Off the arrow's line counts this many times more than along it.
constexpr float OFF_AXIS_WEIGHT = 2.0f;

engine::SceneObject* UnderCanvas(engine::Engine& engine, const char* path) {
    engine::SceneObject* canvas = engine.GetScene().Find("Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
}

// A hidden button is left out, but a disabled one stays in the list marked as not enabled. Step
// can then still find the position of a focused button that has just been disabled, such as a
// filled category, and walk on from there.
void AddButton(std::vector<FocusTarget>& targets, engine::Button& button) {
    if (button.Owner().ActiveInHierarchy()) {
        targets.push_back({&button.Owner(), 0, button.interactable});
    }
}

// The dice are objects of the world and not of the canvas: children of DiceList named "1" to "6".
engine::SceneObject* DieObject(engine::Engine& engine, int die) {
    engine::SceneObject* dice = engine.GetScene().Find("DiceList");
    return dice ? dice->FindChild(std::to_string(die)) : nullptr;
}

// The screen box of the cube that holds the die in any orientation.
std::optional<engine::Rect> DieScreenRect(engine::Engine& engine, int number) {
    engine::SceneObject* die = DieObject(engine, number);
    const engine::Camera* camera = engine::Camera::Main(engine.GetScene());
    if (!die || !die->ActiveInHierarchy() || !camera) {
        return std::nullopt;
    }
    // Half the side of a unit cube, used when the die has no DiceMesh child.
    float half = 0.5f;
    if (engine::SceneObject* mesh = die->FindChild("DiceMesh")) {
        const auto* box = mesh->GetComponent<engine::BoxCollider>();
        const engine::Vec3 size = box ? box->size : engine::Vec3{1.0f, 1.0f, 1.0f};
        const engine::Vec3 scale = mesh->LocalScale();
        // The longest side serves for all three axes and the die's rotation is left out, so the
        // box keeps its size while the die turns. A size of 1 at scale 1.2 gives a half side of
        // 0.6.
        half = 0.5f * std::max({size.x * scale.x, size.y * scale.y, size.z * scale.z});
    }
    const engine::Vec3 centre = die->WorldPosition();
    const engine::Vec2 screen = engine.ScreenSize();
    // Starts inside out, so that the first corner sets both ends. lowest() is needed for the
    // maximum because min() of a float is the smallest positive value.
    engine::Rect rect{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                      {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    // The three bits of the corner number choose the sign on each axis: corner 5, binary 101, is
    // +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 offset{(corner & 1) ? half : -half, (corner & 2) ? half : -half,
                                  (corner & 4) ? half : -half};
        const engine::Vec3 point = camera->WorldToScreenPoint(centre + offset, screen);
        rect.min = {std::min(rect.min.x, point.x), std::min(rect.min.y, point.y)};
        rect.max = {std::max(rect.max.x, point.x), std::max(rect.max.y, point.y)};
    }
    return rect;
}

engine::Vec2 Along(FocusMove move) {
    switch (move) {
    case FocusMove::Left:
        return {-1.0f, 0.0f};
    case FocusMove::Right:
        return {1.0f, 0.0f};
    case FocusMove::Up:
        return {0.0f, 1.0f}; // screen y grows upwards
    case FocusMove::Down:
        return {0.0f, -1.0f};
    // Tab moves have no direction on screen; Step deals with them before it asks for one.
    case FocusMove::Next:
    case FocusMove::Previous:
        break;
    }
    return {};
}

} // namespace

// The list is built afresh on each call, so it follows buttons and dice as they appear and vanish.
// Its order is the Tab order, and Step also relies on Roll being last.
std::vector<FocusTarget> KeyboardFocus::Targets(engine::Engine& engine) {
    std::vector<FocusTarget> targets;
    for (const char* name : BOARDS) {
        if (engine::SceneObject* board = UnderCanvas(engine, name)) {
            for (engine::Button* button : board->GetComponentsInChildren<engine::Button>(false)) {
                AddButton(targets, *button);
            }
            break;
        }
    }
    for (int die = 1; die <= DICE; ++die) {
        if (engine::SceneObject* object = DieObject(engine, die); object && object->ActiveInHierarchy()) {
            // A die on the table is always listed as enabled; whether a tap on it does anything is
            // left to the game.
            targets.push_back({{}, die, true});
        }
    }
    for (const char* path : AFTER_DICE) {
        engine::SceneObject* object = UnderCanvas(engine, path);
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            AddButton(targets, *button);
        }
    }
    return targets;
}

// Reads the layout as it stands. Move and TapPoint run the layout first, so that a button's
// rectangle is up to date when they measure it.
std::optional<engine::Rect> KeyboardFocus::ScreenRectOf(engine::Engine& engine, const FocusTarget& target) {
    if (target.die != 0) {
        return DieScreenRect(engine, target.die);
    }
    engine::SceneObject* button = target.button.Get();
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->ActiveInHierarchy()) {
        return std::nullopt;
    }
    return rect->ScreenRect();
}

std::optional<FocusTarget> KeyboardFocus::Step(engine::Engine& engine,
                                               const std::vector<FocusTarget>& targets,
                                               const std::optional<FocusTarget>& from, FocusMove move) {
    // Targets compare by button and die and not by the enabled flag, so a focus whose button has
    // been disabled since is still found.
    const auto at = from ? std::find(targets.begin(), targets.end(), *from) : targets.end();
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        const std::ptrdiff_t count = std::ssize(targets);
        const std::ptrdiff_t step = move == FocusMove::Next ? 1 : -1;
        // Without a focus in the list, Next starts at -1 and Previous at count, so the first step
        // lands on the first or the last element.
        std::ptrdiff_t index = at == targets.end() ? (step > 0 ? -1 : count) : at - targets.begin();
        // Each element is tried at most once, so the search ends even when none is enabled and the
        // focus then stays where it was. An empty list skips the loop and its division by zero.
        for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
            // The remainder of a negative number is negative in C++, so count is added before the
            // second remainder: from 0 back in a list of 5, -1 becomes 4.
            index = ((index + step) % count + count) % count;
            if (targets[static_cast<std::size_t>(index)].enabled) {
                return targets[static_cast<std::size_t>(index)];
            }
        }
        return from;
    }
    // Also empty when the focused element is no longer shown; the arrows then start over as if
    // there were no focus.
    const std::optional<engine::Rect> origin = from ? ScreenRectOf(engine, *from) : std::nullopt;
    if (!origin) {
        // No focus yet: the arrows start from Roll, the button a turn starts with.
        const auto last =
            std::find_if(targets.rbegin(), targets.rend(), [](const auto& t) { return t.enabled; });
        // Searching from the end finds Roll when it is enabled, and otherwise the nearest enabled
        // element before it.
        return last == targets.rend() ? from : std::optional<FocusTarget>(*last);
    }
    const engine::Vec2 direction = Along(move);
    // Begins with the present focus, so an arrow with nothing in its direction leaves the focus in
    // place.
    std::optional<FocusTarget> best = from;
    float bestCost = std::numeric_limits<float>::max();
    for (const FocusTarget& target : targets) {
        const std::optional<engine::Rect> rect = ScreenRectOf(engine, target);
        // Reading *from is valid here, because an origin was found only if there was a focus.
        if (!target.enabled || target == *from || !rect) {
            continue;
        }
        const engine::Vec2 offset = rect->Center() - origin->Center();
        // The offset is split into its part along the arrow and its distance from the arrow's
        // line. For Right and an offset of (30, 10), ahead is 30 and aside is 10, which makes a
        // cost of 30 + 2 * 10 = 50.
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Leaves out what lies behind and what is level with the focus; the one pixel allows for
        // rounding between elements in the same row or column.
        if (ahead <= 1.0f) {
            continue;
        }
        const float cost = ahead + OFF_AXIS_WEIGHT * aside;
        // On equal cost the element that comes earlier in Tab order wins.
        if (cost < bestCost) {
            bestCost = cost;
            best = target;
        }
    }
    return best;
}

void KeyboardFocus::Move(engine::Engine& engine, FocusMove move) {
    // Step compares positions on screen, so the layout must be current before it measures.
    engine.RunLayout();
    current_ = Step(engine, Targets(engine), current_, move);
    Follow(engine);
}

// Gives nothing when there is no focus or its element is no longer shown, which lets the caller
// choose another target.
std::optional<engine::Vec2> KeyboardFocus::TapPoint(engine::Engine& engine) const {
    if (!current_) {
        return std::nullopt;
    }
    engine.RunLayout();
    const std::optional<engine::Rect> rect = ScreenRectOf(engine, *current_);
    return rect ? std::optional<engine::Vec2>(rect->Center()) : std::nullopt;
}

// The frame object is kept for the next focus. Follow leaves it hidden, since it does nothing
// without a current element.
void KeyboardFocus::Hide() {
    current_.reset();
    if (frame_ && frame_->ActiveSelf()) {
        frame_->SetActive(false);
    }
}

// Made on the first use, so a game played without the keyboard has no frame.
engine::SceneObject& KeyboardFocus::Frame(engine::SceneObject& canvas) {
    if (frame_) {
        return *frame_;
    }
    engine::SceneObject& frame = panel::OutlineFrame(canvas, FRAME_NAME, FRAME_COLOR, FRAME_THICKNESS);
    for (const char* name : DIALOGS) {
        if (engine::SceneObject* dialog = canvas.FindChild(name)) {
            // The frame takes the dialog's place among the siblings and so is drawn before it.
            frame.SetSiblingIndex(dialog->SiblingIndex());
            break;
        }
    }
    frame_ = &frame;
    return frame;
}

void KeyboardFocus::Follow(engine::Engine& engine) {
    engine::SceneObject* canvas = engine.GetScene().Find("Canvas");
    if (current_ && canvas) {
        panel::PlaceOver(Frame(*canvas), *canvas, ScreenRectOf(engine, *current_), FRAME_MARGIN);
    }
}

} // namespace SixDiceGame
