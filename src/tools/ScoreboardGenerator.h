// Authoring tool: builds the 22-button score-sheet panel, two columns of category buttons, under a
// parent in the screen-space UI. The scene binding takes the panel by its name and each button by its
// label.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <string>

namespace SixDiceGame {

class ScoreboardGenerator final : public engine::Component {
public:
    static constexpr const char* PANEL_NAME = "ScoreboardPanel_22Buttons";
    static constexpr const char* LABEL_NAME = "Text";
    static constexpr std::size_t BUTTON_COUNT = 22;

    // Scene setting; when empty the panel goes under the generator's own object.
    engine::Ref<engine::RectTransform> parentCanvas;
    // One button per label, filled row by row: the left column holds the face categories, the kinds and
    // the bonus, the right column the combinations.
    std::array<std::string, BUTTON_COUNT> buttonLabels = {
        "一点", "三带二", "二点", "四带二", "三点",   "飞机",   "四点", "三对",
        "五点", "三连对", "六点", "双三条", "三条",   "小顺子", "四条", "大顺子",
        "五条", "全顺子", "豹子", "骰骰骰", "大满贯", "铁锅炖"};

    // Adds one new, complete panel per call; earlier panels stay.
    engine::SceneObject& GenerateScoreboard();

private:
    void CreateButton(engine::SceneObject& parent, const std::string& text);
};

} // namespace SixDiceGame
