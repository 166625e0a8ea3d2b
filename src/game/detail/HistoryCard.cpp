// Building the history screens' card and finding what opens it and what it reads.
#include "game/detail/HistoryCard.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"
#include "game/detail/PanelParts.h"

namespace SixDiceGame::panel {
namespace {

// BuildHistoryCard makes a hidden shade with a card, a heading and a close button, and hands back
// both objects for the caller to fill. The caller then uses OpenFrom to attach its own opening
// action to existing buttons, and JournalOfTheGame to fetch the data when that action runs.
// Closing is handled here alone, by hiding the shade, so the contents survive until the next
// opening.
constexpr const char* CLOSE = "关闭";
constexpr float TITLE_SIZE = 60.0f;
constexpr float CLOSE_LABEL_SIZE = 48.0f;

} // namespace

HistoryCard BuildHistoryCard(engine::SceneObject& canvas, const char* panelName, const char* title,
                             engine::Vec2 cardSize) {
    engine::SceneObject& shade = Element(canvas, panelName, Inset(0, 0, 0, 0));
    engine::SceneObject& card =
        ShadeWithCard(shade, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, cardSize});
    engine::SceneObject& heading =
        Element(card, "Title", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {0.0f, 100.0f}});
    Label(heading, title, TITLE_SIZE, ACCENT, engine::HorizontalAlignment::Center);
    // The listener holds a Ref and tests it on each press, since it runs long after this
    // function's local references are gone.
    engine::Ref<engine::SceneObject> shown = &shade;
    LabelledButton(card, "Close",
                   {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 100.0f}, {340.0f, 120.0f}}, CLOSE,
                   CLOSE_LABEL_SIZE, CONFIRM)
        .onClick.AddListener([shown] {
            if (shown) {
                shown->SetActive(false);
            }
        });
    shade.SetActive(false);
    return {&shade, &card};
}

void OpenFrom(engine::SceneObject& canvas, std::initializer_list<const char*> buttons,
              std::function<void()> open) {
    for (const char* path : buttons) {
        engine::SceneObject* opener = canvas.FindChild(path);
        // A path that finds no object, or an object without a Button, is skipped, so a scene may
        // lack some openers. `open` is not moved, because later buttons in the list need it too.
        if (auto* button = opener ? opener->GetComponent<engine::Button>() : nullptr) {
            button->onClick.AddListener(open);
        }
    }
}

const GameJournal* JournalOfTheGame(engine::SceneObject& anywhere) {
    const auto* game = anywhere.GetEngine().GetScene().FindFirst<SixDiceGameManager>();
    return game ? &game->Journal() : nullptr;
}

} // namespace SixDiceGame::panel
