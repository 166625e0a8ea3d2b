// The hint on the board: the 提示 button with the background solve's progress on it, the card that says
// the best move or a tapped category's cost, and the outlines around the dice to keep.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "solver/Advisor.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace SixDiceGame {

class HintView {
public:
    // Under the canvas, from the scene file.
    static constexpr const char* BUTTON = "Hint";
    static constexpr const char* CARD = "HintCard";
    // The outline around die N is made under the canvas as KEEP_OUTLINE + N.
    static constexpr const char* KEEP_OUTLINE = "HintKeep";

    // Binds the scene's button and card; false (nothing shown ever) when the scene has no button.
    bool Bind(engine::SceneObject& canvas);
    engine::Button* Button() const { return button_.Get(); }

    // Called every frame: the button shows while there is advice to give, with the solve's progress on
    // it while that runs; the outlines stay on their dice as the window changes. Writes only what changed.
    void Refresh(engine::Engine& engine, bool available, std::optional<double> solveProgress);
    // Opens the card with `text`, the dice marked in `outlined` framed.
    void Open(const std::string& text, const DiceKeep& outlined);
    void Close();
    bool IsOpen() const { return card_ && card_->ActiveSelf(); }
    // The card's text, as shown.
    std::string Text() const;
    // Whether die `index` (0 to 5) is framed.
    bool IsOutlined(std::size_t index) const { return IsOpen() && outlined_[index]; }

private:
    engine::SceneObject& Outline(engine::SceneObject& canvas, std::size_t index);

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::SceneObject> progress_;
    engine::Ref<engine::Text> progressLabel_;
    engine::Ref<engine::SceneObject> bar_;
    engine::Ref<engine::SceneObject> card_;
    engine::Ref<engine::Text> cardText_;
    std::array<engine::Ref<engine::SceneObject>, 6> outlines_;
    DiceKeep outlined_{};
    std::optional<int> shownPercent_;
};

} // namespace SixDiceGame
