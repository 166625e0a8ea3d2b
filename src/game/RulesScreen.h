// The rules screen (玩法说明): every category with its rule, score, pattern and combinations, then the
// boosters and the keys, on a card over the title or the game. Opened by the title's button and by a
// small button on the board; scrolled by the wheel, a drag and the Up/Down/PageUp/PageDown keys; closed
// by its button or Esc. Its objects are made once, at scene start, and only shown or hidden after that.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace SixDiceGame {

class RulesScreen final : public engine::Component {
public:
    // Under the canvas: the title panel's button, and the board's, which this screen makes beside the
    // exit button (so that every panel shown over the board covers it too).
    static constexpr const char* TITLE_BUTTON = "MainPanel/Rules";
    static constexpr const char* BOARD_BUTTON = "RulesButton";
    static constexpr const char* BOARD_BUTTON_AFTER = "ExitGame";
    // The screen itself, under the canvas after every panel the scene file holds, so that it covers
    // them; a panel of its own, so that what looks for the topmost panel shown finds it.
    static constexpr const char* PANEL = "RulesPanel";
    // The height of one line of the page, in canvas units; a long line takes whole rows.
    static constexpr float ROW_HEIGHT = 50.0f;
    static constexpr int WHEEL_ROWS = 3;

    void Awake() override;
    void Update() override;

    void Open();
    void Close();
    bool IsShown() const;
    // The page is scrolled by whole rows: the first row in view, how many fit, how many there are.
    int FirstRow() const { return firstRow_; }
    int VisibleRows() const { return visibleRows_; }
    int RowCount() const { return rowCount_; }
    // Moves the page by `rows` (down the page when positive), stopping at its ends.
    void ScrollBy(int rows);

private:
    // One line of the page: its element and the rows it covers.
    struct Line {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::RectTransform> rect;
        int row = 0;
        int rows = 1;
    };
    // A finger or the mouse that went down on the page: where, and the first row then.
    struct Drag {
        std::optional<int> finger; // none: the mouse
        float startY = 0.0f;
        int startRow = 0;
    };

    void Build(engine::SceneObject& canvas);
    // The lines, cut into rows for the canvas's width.
    void BuildPage(engine::SceneObject& page, const engine::SceneObject& canvas);
    void BuildBoardButton(engine::SceneObject& canvas);
    // Takes as many rows as the page holds after the last layout.
    void FitPage();
    void ShowRows();
    void FollowKeysAndWheel();
    void FollowDrag();
    std::optional<float> DragPointerY() const;
    int MaxFirstRow() const { return rowCount_ > visibleRows_ ? rowCount_ - visibleRows_ : 0; }

    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::RectTransform> viewport_;
    engine::Ref<engine::RectTransform> thumb_;
    std::vector<Line> lines_;
    int firstRow_ = 0;
    int visibleRows_ = 1;
    int rowCount_ = 0;
    std::optional<Drag> drag_;
    bool closing_ = false; // Esc went down: closes next frame, once the tap that key makes has landed here
};

} // namespace SixDiceGame
