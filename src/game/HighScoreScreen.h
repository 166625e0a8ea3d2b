// The high-score table (排行榜): the ten best finished games with their date and total, the game that just
// ended marked when it made the table. Opened from the title and from the game-over panel, read from the
// game's journal each time it opens; closed by its button, or Enter, Space or Esc. When the game can weigh
// stored games, a tap on a row (or Enter on the row the Up and Down keys focus) opens that game's review.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace SixDiceGame {

class HighScoreScreen final : public engine::Component {
public:
    static constexpr std::int32_t PLACES = 10;
    // Under the canvas: the buttons that open it, and the screen itself.
    static constexpr const char* TITLE_BUTTON = "MainPanel/HighScores";
    static constexpr const char* GAME_OVER_BUTTON = "GameOver/HighScores";
    static constexpr const char* PANEL = "HighScorePanel";
    static constexpr const char* LATEST_MARK = "本局";
    static constexpr const char* NO_GAMES = "还没有完成的对局。\n打完一局，它就会出现在这里。";

    void Awake() override;
    // The Up and Down keys move the focus among the rows while the table is shown and reviews open.
    void Update() override;
    void Open();
    bool IsShown() const;
    // The row the keys focus, whose tap Enter makes; nullptr when none is.
    engine::SceneObject* FocusedRow() const;

private:
    struct Row {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Image> band; // red behind the game that just ended
        engine::Ref<engine::Text> place;
        engine::Ref<engine::Text> date;
        engine::Ref<engine::Text> total;
        engine::Ref<engine::Text> mark;
        engine::Ref<engine::Button> button;
        std::int64_t game = 0;
        bool isLatest = false;
    };

    Row BuildRow(engine::SceneObject& card, int index);
    void Fill();
    void Paint(const Row& row, bool focused) const;
    void MoveFocus(int step);
    bool RowsOpenReviews() const;

    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::Text> empty_;
    std::array<Row, PLACES> rows_;
    std::size_t shownRows_ = 0;
    std::optional<std::size_t> focused_;
};

} // namespace SixDiceGame
