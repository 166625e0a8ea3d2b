// The rules screen's lines. The categories' texts come from the rules model, never copied here; the
// boosters and keys are described in the game's own words.
#include "game/RulesScreenText.h"

#include "rules/CategoryHelp.h"
#include "rules/ScoreCategory.h"

#include <array>
#include <string_view>

namespace SixDiceGame {
namespace {

constexpr std::string_view CATEGORIES_TITLE = "计分类别";
constexpr std::string_view BOOSTERS_TITLE = "助力（看完一段视频获得）";
constexpr std::array<std::string_view, 4> BOOSTER_LINES = {
    "+1 次：退回本回合用掉的一次投掷，每局 2 次",
    "×2 分：下一次记分翻倍，每局 1 次",
    "×3 分：在结算面板上使用，本局总分按三倍显示，累计积分再多计两次本局总分",
    "+1 次和 ×2 分在最高分达到 100 或填满 10 个类别后出现",
};
constexpr std::string_view KEYS_TITLE = "按键";
constexpr std::array<std::string_view, 9> KEY_LINES = {
    "空格 / 回车：投掷，或选择焦点所在的按钮",
    "1 – 6：锁定或解锁骰子（上排 1 – 3，下排 4 – 6）",
    "Tab / Shift+Tab / 方向键：移动焦点",
    "对话框中：回车或空格确认，Esc 取消",
    "H：提示当前最佳打法（与“提示”按钮相同）",
    "Esc：回到标题（对局进行中先询问）；在玩法说明和设置中为关闭",
    "Ctrl+Q：退出游戏",
    "↑ ↓ / PageUp PageDown / 滚轮 / 拖动：翻看本页",
    "F11：全屏或回到窗口",
};

void AddIntroduction(std::vector<RulesLine>& lines, ScoreCategory cat) {
    const std::string text = GetCategoryIntroduction(cat);
    RulesLineKind kind = RulesLineKind::Rule; // the first line is the rule and its score
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back({kind, text.substr(start, end - start)});
        kind = RulesLineKind::Body;
        start = end + 1;
    }
}

template <std::size_t N>
void AddSection(std::vector<RulesLine>& lines, std::string_view title,
                const std::array<std::string_view, N>& body) {
    lines.push_back({RulesLineKind::Section, std::string(title)});
    for (std::string_view line : body) {
        lines.push_back({RulesLineKind::Body, std::string(line)});
    }
    lines.push_back({RulesLineKind::Gap, {}});
}

} // namespace

std::vector<RulesLine> BuildRulesLines() {
    std::vector<RulesLine> lines;
    lines.push_back({RulesLineKind::Section, std::string(CATEGORIES_TITLE)});
    for (ScoreCategory cat : ALL_CATEGORIES) {
        AddIntroduction(lines, cat);
        lines.push_back({RulesLineKind::Gap, {}});
    }
    AddSection(lines, BOOSTERS_TITLE, BOOSTER_LINES);
    AddSection(lines, KEYS_TITLE, KEY_LINES);
    lines.pop_back(); // no gap after the last line
    return lines;
}

} // namespace SixDiceGame
