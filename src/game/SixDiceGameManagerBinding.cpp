// Finds the panels, buttons and labels of the scene by name, wires their handlers, and picks the title
// art for the time of day.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>

namespace SixDiceGame {
namespace {

// Connects the manager to its scene: it looks up objects by name, stores what it finds in the
// shared `screen`, and attaches click handlers that call the manager's own methods. A missing
// object leaves its reference unbound and in most cases just skips the related setup. Scoreboard
// buttons are matched to categories by object name or label, and the click handler carries the
// category. The title art depends on the panel stored by InitMainPanel, so that has to run before
// CheckAndSetNightTheme.
constexpr engine::Color STYLED_PREVIEW_COLOR{0.2f, 0.2f, 0.2f, 1.0f};
constexpr float STYLED_PREVIEW_MIN_SIZE = 14.0f;
constexpr float STYLED_PREVIEW_MAX_SIZE = 34.0f;
// Both bounds belong to the day: 6:00 to 17:59 is day, and night starts at 18:00.
constexpr int FIRST_DAY_HOUR = 6;
constexpr int LAST_DAY_HOUR = 17;

constexpr const char* DAY_BACKDROP = "UI/MainMenu_slices/bg_2x";
constexpr const char* NIGHT_BACKDROP = "UI/MainMenu_slices/nightBG";
constexpr const char* DAY_LOGO = "UI/MainMenu_slices/logo_2x";
constexpr const char* NIGHT_LOGO = "UI/MainMenu_slices/nightLogo";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold in non-ASCII names.
std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Passes null through, so a lookup that found nothing can be handed straight in and callers test
// one result for both a missing object and a missing Button.
engine::Button* ButtonOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

} // namespace

engine::SceneObject* SixDiceGameManager::FindUnderCanvas(std::string_view path) const {
    engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
}

// Buttons are told apart by name, ignoring case, with "yes" tested before "no"; if several names
// match, the last one wins. Roles left open by the names fall back to position: the first button
// confirms, the second cancels.
void SixDiceGameManager::InitTipPanel() {
    if (engine::SceneObject* panel = FindUnderCanvas("ShowTip")) {
        screen.tipPanel = panel;
        const std::vector<engine::Button*> buttons = panel->GetComponentsInChildren<engine::Button>(true);
        for (engine::Button* button : buttons) {
            const std::string name = Lowercase(button->Owner().Name());
            if (name.find("yes") != std::string::npos) {
                screen.tipYesBtn = button;
            } else if (name.find("no") != std::string::npos) {
                screen.tipNoBtn = button;
            }
        }
        if (!screen.tipYesBtn && !buttons.empty()) {
            screen.tipYesBtn = buttons[0];
        }
        if (!screen.tipNoBtn && buttons.size() >= 2) {
            screen.tipNoBtn = buttons[1];
        }
        // Keeps the confirm button's x position as it stands at binding time, before the panel is
        // first opened.
        if (auto* rect = screen.tipYesBtn ? screen.tipYesBtn->Owner().GetComponent<engine::RectTransform>()
                                          : nullptr) {
            screen.defaultYesBtnX = rect->anchoredPosition.x;
        }
    }
    SetShown(screen.tipPanel, false);
}

// Unlike the panels, these two are searched for in the whole scene rather than under Canvas. They
// are hidden as soon as they are bound.
void SixDiceGameManager::InitCurSelection() {
    engine::Scene& scene = GetEngine().GetScene();
    screen.selectionBGTemplate = scene.Find("SelectionBG");
    SetShown(screen.selectionBGTemplate, false);
    screen.selectionScaleTemplate = scene.Find("SelectionScale");
    SetShown(screen.selectionScaleTemplate, false);
}

// Yes gets its handler added without clearing, so calling this twice would make one click run
// OnGameOverYes twice. ScoreThree is cleared first and ends up with a single handler. Its absence
// is logged and leaves the method early, so setup that doesn't depend on it belongs above that
// check.
void SixDiceGameManager::InitGameOverPanel() {
    engine::SceneObject* panel = FindUnderCanvas("GameOver");
    if (!panel) {
        return;
    }
    screen.gameOverPanel = panel;
    panel->SetActive(false);
    if (engine::SceneObject* text = panel->FindChild("Text")) {
        screen.gameOverText = text->GetComponent<engine::Text>();
    }
    if (engine::Button* yes = ButtonOf(panel->FindChild("Yes"))) {
        screen.gameOverYesBtn = yes;
        yes->onClick.AddListener([this] { OnGameOverYes(); });
    }
    engine::SceneObject* triple = panel->FindChild("ScoreThree");
    if (!triple) {
        GetEngine().GetLog().Warning("未找到 ScoreThree 按钮！");
        return;
    }
    if (engine::Button* button = ButtonOf(triple)) {
        screen.gameOverScoreThreeBtn = button;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnScoreThree(); });
    }
}

// Continue is optional: without it the panel still works and continueBtn stays unbound. The
// panel's visibility is left alone here.
void SixDiceGameManager::InitMainPanel() {
    engine::SceneObject* panel = FindUnderCanvas("MainPanel");
    if (!panel) {
        return;
    }
    screen.mainPanel = panel;
    if (engine::Button* yes = ButtonOf(panel->FindChild("Yes"))) {
        screen.mainYesBtn = yes;
        yes->onClick.AddListener([this] { OnMainPanelYes(); });
    }
    if (engine::Button* resume = ButtonOf(panel->FindChild("Continue"))) {
        screen.continueBtn = resume;
        resume->onClick.AddListener([this] { OnContinue(); });
    }
}

// Each booster button is bound and hidden at once, so it stays out of sight until other code shows
// it.
void SixDiceGameManager::InitGameControlButtons() {
    if (engine::Button* addCount = ButtonOf(FindUnderCanvas("AddCount"))) {
        screen.addCountBtn = addCount;
        addCount->onClick.AddListener([this] { OnAddCount(); });
        addCount->Owner().SetActive(false);
    }
    if (engine::Button* scoreDouble = ButtonOf(FindUnderCanvas("ScoreDouble"))) {
        screen.scoreDoubleBtn = scoreDouble;
        scoreDouble->onClick.AddListener([this] { OnScoreDouble(); });
        scoreDouble->Owner().SetActive(false);
    }
}

void SixDiceGameManager::SetupScoreboardUI() {
    engine::SceneObject* board = nullptr;
    // The names are tried in order and the first panel found is the only one bound, even if the
    // scene holds several.
    for (const char* name : {"ScoreboardPanel", "ScoreboardPanel_3Cols", "ScoreboardPanel_22Buttons"}) {
        if ((board = FindUnderCanvas(name)) != nullptr) {
            break;
        }
    }
    if (board) {
        for (engine::Button* button : board->GetComponentsInChildren<engine::Button>(true)) {
            BindCategoryButton(*button);
        }
    }
    // all_of is true for an empty map, so this also reports a scene without any scoreboard. That
    // is why it comes before the return for a missing board.
    if (std::all_of(screen.categoryButtons.begin(), screen.categoryButtons.end(),
                    [](const auto& bound) { return bound.first == ScoreCategory::Bonus; })) {
        GetEngine().GetLog().Error(NO_CATEGORY_BUTTONS);
    }
    if (!board) {
        return;
    }
    InitExitGameButtons();
    UpdateScoreboardHeaderText();
}

// The object name is tried first, then the text of a child label. A button that matches neither is
// left untouched, with its existing listeners. If two buttons match the same category, the later
// one takes the place in categoryButtons, while the earlier one keeps its click handler.
void SixDiceGameManager::BindCategoryButton(engine::Button& button) {
    std::optional<ScoreCategory> cat = LabelToCategory(button.Owner().Name());
    // Recorded before the label lookup can fill cat, because the preview styling below applies
    // only to buttons recognised by their label.
    const bool fromLabel = !cat;
    if (fromLabel) {
        if (engine::Text* label = button.Owner().GetComponentInChildren<engine::Text>(false)) {
            cat = LabelToCategory(label->GetText());
        }
    }
    if (!cat) {
        return;
    }
    screen.categoryButtons[*cat] = &button;
    if (auto* image = dynamic_cast<engine::Image*>(button.targetGraphic.Get())) {
        // try_emplace keeps the first colour stored for a button, so binding it again can't
        // replace the original with a colour it was given since.
        screen.originalButtonColors.try_emplace(&button, image->color);
    }
    button.onClick.RemoveAllListeners();
    // The category is captured by value, since cat is gone by the time a click arrives.
    button.onClick.AddListener([this, category = *cat] { OnCategoryButtonClicked(category); });

    engine::SceneObject* previewObject = button.Owner().FindChild("LabelRight");
    engine::Text* preview = previewObject ? previewObject->GetComponent<engine::Text>() : nullptr;
    // Without a LabelRight text the button can still be clicked, but its category gets no entry in
    // previewTexts.
    if (!preview) {
        return;
    }
    if (fromLabel) {
        preview->autoSize = true;
        preview->fontSizeMin = STYLED_PREVIEW_MIN_SIZE;
        preview->fontSizeMax = STYLED_PREVIEW_MAX_SIZE;
        preview->horizontalAlignment = engine::HorizontalAlignment::Right;
        preview->verticalAlignment = engine::VerticalAlignment::Midline;
        preview->color = STYLED_PREVIEW_COLOR;
    }
    preview->SetText("");
    screen.previewTexts[*cat] = preview;
}

// The match is exact, including case and spaces, against the Chinese or the English name. Empty
// labels are turned away before any comparison.
std::optional<ScoreCategory> SixDiceGameManager::LabelToCategory(const std::string& label) {
    if (label.empty()) {
        return std::nullopt;
    }
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (label == CategoryToChinese(cat) || label == CategoryToEnglish(cat)) {
            return cat;
        }
    }
    return std::nullopt;
}

// Runs only when a scoreboard was found, as SetupScoreboardUI returns before this call otherwise.
void SixDiceGameManager::InitExitGameButtons() {
    engine::Button* exit = ButtonOf(FindUnderCanvas("ExitGame"));
    if (!exit) {
        return;
    }
    exit->onClick.RemoveAllListeners();
    exit->onClick.AddListener([this] { OnExitGame(); });
}

void SixDiceGameManager::CheckAndSetNightTheme() {
    engine::SceneObject* mainPanel = screen.mainPanel.Get();
    if (!mainPanel) {
        return;
    }
    const int hour = GetEngine().GetLocalClock().Now().hour;
    const bool night = hour < FIRST_DAY_HOUR || hour > LAST_DAY_HOUR;
    engine::Resources& resources = GetEngine().GetResources();
    // The night picture is tried only at night, and the day picture stands in when it can't be
    // loaded. Backdrop and logo are resolved separately, so a missing night logo still leaves the
    // night backdrop in place. If both paths fail, the scene's own picture stays.
    const auto load = [&](const char* nightPath, const char* dayPath) {
        std::shared_ptr<engine::Texture> picture = night ? resources.LoadPicture(nightPath) : nullptr;
        return picture ? picture : resources.LoadPicture(dayPath);
    };
    if (auto backdrop = load(NIGHT_BACKDROP, DAY_BACKDROP)) {
        if (auto* image = mainPanel->GetComponent<engine::Image>()) {
            image->picture = backdrop;
        }
    }
    if (auto logo = load(NIGHT_LOGO, DAY_LOGO)) {
        // The backdrop sits on the panel itself, but the logo is a child named Logo or, failing
        // that, Title.
        engine::SceneObject* logoObject = mainPanel->FindChild("Logo");
        if (!logoObject) {
            logoObject = mainPanel->FindChild("Title");
        }
        if (auto* image = logoObject ? logoObject->GetComponent<engine::Image>() : nullptr) {
            image->picture = logo;
        }
    }
}

} // namespace SixDiceGame
