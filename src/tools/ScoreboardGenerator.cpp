// Building the scoreboard panel: the grid, the white buttons and their centred, auto-sized labels.
#include "tools/ScoreboardGenerator.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace SixDiceGame {
namespace {

// Split into 2 columns and 11 rows, this gives cells 360 wide and about 75.6 high.
constexpr engine::Vec2 PANEL_SIZE{720.0f, 832.0f};
constexpr int COLUMNS = 2;
// Used for the cell height only; the grid is never told a row count. 11 rows of 2 hold the 22
// labels, so a change in the number of labels needs a change here too.
constexpr int ROWS = 11;
// Eleven rows fill the panel's height and two cells its width exactly.
constexpr engine::Vec2 CELL_SIZE{PANEL_SIZE.x / COLUMNS, PANEL_SIZE.y / ROWS};
constexpr float LABEL_FONT_SIZE = 32.0f;
constexpr float LABEL_MIN_SIZE = 18.0f;
constexpr float LABEL_MAX_SIZE = 40.0f;
constexpr float LABEL_SIDE_INSET = 10.0f;

} // namespace

engine::SceneObject& ScoreboardGenerator::GenerateScoreboard() {
    // The panel hangs under the object that carries parentCanvas, or under the generator's own
    // object when that is empty.
    engine::SceneObject* parent = parentCanvas ? &parentCanvas->Owner() : &Owner();
    engine::SceneObject& panel = GetEngine().GetScene().CreateObject(PANEL_NAME, parent);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.sizeDelta = PANEL_SIZE;
    rect.anchoredPosition = {0.0f, 0.0f};
    auto& grid = panel.AddComponent<engine::GridLayout>();
    grid.cellSize = CELL_SIZE;
    grid.spacing = {0.0f, 0.0f};
    grid.columnCount = COLUMNS;
    grid.childAlignment = engine::ChildAlignment::UpperLeft;
    // Creation order decides the place: label 0 goes top left, label 1 to its right, label 2
    // starts the second row. Reordering the labels moves the buttons.
    for (const std::string& label : buttonLabels) {
        CreateButton(panel, label);
    }
    // The panel's name is written out in this message, so it does not follow a change of
    // PANEL_NAME.
    GetEngine().GetLog().Info(
        fmt::format("Generated {0} buttons in ScoreboardPanel_22Buttons.", buttonLabels.size()));
    return panel;
}

void ScoreboardGenerator::CreateButton(engine::SceneObject& parent, const std::string& text) {
    engine::Scene& scene = GetEngine().GetScene();
    // The label text doubles as the object's name, so changing a label also renames its button.
    engine::SceneObject& buttonObject = scene.CreateObject(text, &parent);
    buttonObject.AddComponent<engine::RectTransform>();
    auto& image = buttonObject.AddComponent<engine::Image>();
    image.color = engine::WHITE;
    // The button refers to the image by address, so the image is added first and has to stay on
    // the object.
    buttonObject.AddComponent<engine::Button>().targetGraphic = &image;

    engine::SceneObject& labelObject = scene.CreateObject(LABEL_NAME, &buttonObject);
    auto& labelRect = labelObject.AddComponent<engine::RectTransform>();
    auto& label = labelObject.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = LABEL_FONT_SIZE;
    label.horizontalAlignment = engine::HorizontalAlignment::Center;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.color = engine::BLACK;
    // With auto-sizing on, the font may range from 18 to 40 rather than stay at 32.
    label.autoSize = true;
    label.fontSizeMin = LABEL_MIN_SIZE;
    label.fontSizeMax = LABEL_MAX_SIZE;
    // Stretched over the button, keeping clear of its left and right edges.
    labelRect.anchorMin = {0.0f, 0.0f};
    labelRect.anchorMax = {1.0f, 1.0f};
    labelRect.sizeDelta = {0.0f, 0.0f};
    // The inset is positive at the minimum corner and negative at the maximum one, so both edges
    // move inwards: a 360 wide button leaves 340 for its label.
    labelRect.SetOffsetMin({LABEL_SIDE_INSET, 0.0f});
    labelRect.SetOffsetMax({-LABEL_SIDE_INSET, 0.0f});
}

} // namespace SixDiceGame
