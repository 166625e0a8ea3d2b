// The sheet's running sums: the upper subtotal against the bonus threshold, the lower subtotal and the
// grand total, written into their labels only when one of them changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "rules/GameModel.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace SixDiceGame {

class ScoreSheetTotals final : public engine::Component {
public:
    // Where the sums are shown, under "Canvas"; the grand total is the "Value" label of this object.
    static constexpr const char* UPPER_VALUE = "ScoreboardPanel/UpperSubtotal/Value";
    static constexpr const char* LOWER_VALUE = "ScoreboardPanel/LowerSubtotal/Value";
    static constexpr const char* TOTAL_VALUE = "Value";

    struct Sums {
        std::int32_t upper = 0; // Ones to Sixes
        std::int32_t lower = 0; // every combination category: neither the upper six nor the bonus
        std::int32_t total = 0;

        friend bool operator==(const Sums&, const Sums&) = default;
    };
    static Sums SumsOf(const ScoreSheet& sheet);

    void Start() override;
    void Update() override;

private:
    void Show(const Sums& sums);

    std::shared_ptr<const GameModel> game; // the manager's, read every frame: three sums, no text
    engine::Ref<engine::Text> upperLabel;
    engine::Ref<engine::Text> lowerLabel;
    engine::Ref<engine::Text> totalLabel;
    std::optional<Sums> shown;
};

} // namespace SixDiceGame
