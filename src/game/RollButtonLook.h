// The Roll button's face: a pip per roll the turn has left, and a dimmed button once none is left
// (a tap still answers with the tip that says why nothing rolls).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <optional>

namespace SixDiceGame {

class SimpleDiceController;

class RollButtonLook final : public engine::Component {
public:
    // Children of the button: its caption, and the pips under it.
    static constexpr const char* CAPTION = "Text";
    static constexpr const char* PIPS = "RollsLeft";
    // The pips for 0 to 3 rolls left: a filled one per roll left, a hollow one per roll spent.
    static constexpr std::array<const char*, 4> PIP_TEXTS = {"○○○", "●○○", "●●○", "●●●"};
    // How much of its colour the spent button keeps; its texts keep more, so that they stay readable.
    static constexpr float DIMMED_FACE = 0.45f;
    static constexpr float DIMMED_TEXT = 0.75f;

    void Start() override;
    void Update() override;

private:
    void Show(int rollsLeft);

    engine::Ref<SimpleDiceController> roller; // on the button's parent, beside the game manager
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> pips;
    engine::Color faceColor;
    engine::Color captionColor;
    engine::Color pipsColor;
    std::optional<int> shown;
};

} // namespace SixDiceGame
