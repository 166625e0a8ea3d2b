// The statistics screen (统计): games played and finished, the mean and best total, the bonus rate, the best
// streak, a bar chart of the totals in buckets of 50 with the mean marked, and each category's mean score
// and zero rate. Opened from the title, read from the game's journal each time it opens; closed by its
// button, or Enter, Space or Esc.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "stats/GameStatistics.h"

#include <vector>

namespace SixDiceGame {

class StatisticsScreen final : public engine::Component {
public:
    static constexpr const char* TITLE_BUTTON = "MainPanel/Statistics";
    static constexpr const char* PANEL = "StatisticsPanel";
    // The chart's drawing area, in canvas units, and its parts under the card.
    static constexpr float CHART_WIDTH = 800.0f;
    static constexpr float CHART_HEIGHT = 320.0f;
    static constexpr const char* CHART = "Chart";
    static constexpr const char* MEAN_MARK = "Chart/Mean";
    static constexpr const char* NO_GAMES = "还没有完成的对局";

    void Awake() override;
    void Open();
    bool IsShown() const;

private:
    void Fill(const GameStatistics& figures);
    void DrawHistogram(const GameStatistics& figures);

    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::SceneObject> chart_;
    engine::Ref<engine::SceneObject> meanMark_;
    engine::Ref<engine::Text> meanLabel_;
    engine::Ref<engine::Text> chartNote_; // the tallest bar's count, or that there is nothing to draw
    engine::Ref<engine::Text> axisEnd_;
    std::vector<engine::Ref<engine::Text>> summary_;
    std::vector<engine::Ref<engine::Text>> categories_;
    std::vector<engine::Ref<engine::SceneObject>> bars_;
};

} // namespace SixDiceGame
