// Help texts of the categories, built from the rule and pattern tables and the enumerated combinations.
#include "rules/CategoryHelp.h"

#include "rules/CategoryCombos.h"
#include "rules/ComboHighlight.h"

#include <array>
#include <string_view>

namespace SixDiceGame {
namespace {

// Builds the help text of a category from a fixed table row, which holds its rule and pattern, and
// from the hands that satisfy it. The hands are enumerated, counted, sorted by rarity and cut to a
// few examples, each with its scoring dice marked. Finished texts are kept in an array indexed
// like the table, by category value less one, so later requests only copy a string.
struct CategoryHelpRow {
    std::string_view rule;
    std::string_view pattern;
};

// The sentence announcing a shortened list spells this number out as a literal 5, so the two must
// change together.
constexpr std::size_t MAX_EXAMPLES = 5;

// Indexed by value - 1.
constexpr std::array<CategoryHelpRow, CATEGORY_COUNT> HELP_ROWS{{
    {"基础牌型｜一点：统计所有 1 点的总和", "1,X,X,X,X,X (至少含一个1)"},                     // Ones
    {"基础牌型｜二点：统计所有 2 点的总和", "2,X,X,X,X,X (至少含一个2)"},                     // Twos
    {"基础牌型｜三点：统计所有 3 点的总和", "3,X,X,X,X,X (至少含一个3)"},                     // Threes
    {"基础牌型｜四点：统计所有 4 点的总和", "4,X,X,X,X,X (至少含一个4)"},                     // Fours
    {"基础牌型｜五点：统计所有 5 点的总和", "5,X,X,X,X,X (至少含一个5)"},                     // Fives
    {"基础牌型｜六点：统计所有 6 点的总和", "6,X,X,X,X,X (至少含一个6)"},                     // Sixes
    {"Bonus｜基础满贯：上方六项总分≥63，额外 +80分（累积奖励，不列单手组合）", ""},           // Bonus
    {"同点组合｜三条：至少 3 颗相同点数，得30分", "AAABCD (至少3个相同)"},                    // ThreeOfAKind
    {"同点组合｜四条：至少 4 颗相同点数，得50分", "AAAABC (至少4个相同)"},                    // FourOfAKind
    {"同点组合｜五条：至少 5 颗相同点数，得80分", "AAAAAB (至少5个相同)"},                    // FiveOfAKind
    {"同点组合｜豹子：6 颗点数完全相同，得120分", "AAAAAA (6个相同)"},                        // SixOfAKind
    {"混合组合｜三带二：3 颗相同 + 2 颗相同，得40分", "AAABBC (3个相同 + 2个相同)"},          // ThreeWithTwo
    {"混合组合｜四带二：4 颗相同 + 1 对，得60分", "AAAABB (4个相同 + 2个相同)"},              // FourWithTwo
    {"混合组合｜飞机：4 颗同点 + 该点数 ±1 的单牌，得75分", "AAAAB C (4个相同 + 1个相邻数)"}, // Airplane
    {"对子组合｜三对：3 组不同对子，得70分", "AABBCC (3对)"},                                 // ThreePairs
    {"对子组合｜连续三对：3 组连续数字对子，得80分", "AABBCC (3连对，如112233)"},      // ContinuousThreePairs
    {"三条组合｜双三条：2 组不同三条，得85分", "AAABBB (2组3个相同)"},                 // DoubleThreeOfAKind
    {"顺子组合｜小顺子：至少 4 个连续数字，得35分", "ABCDXX (4连号)"},                 // SmallStraight
    {"顺子组合｜大顺子：至少 5 个连续数字，得55分", "ABCDEX (5连号)"},                 // BigStraight
    {"顺子组合｜全顺子：1-2-3-4-5-6 完整序列，得85分", "ABCDEF (6连号)"},              // FullStraight
    {"特殊组合｜骰骰是道：无关牌型，只计算点数，6 个骰子的总和", "ABCDEF (任意组合)"}, // DiceDao
    {"特殊组合｜铁锅炖：无关牌型，只计算点数，6 个骰子的总和", "ABCDEF (任意组合)"},   // Stew
}};

const CategoryHelpRow* RowOf(ScoreCategory cat) {
    // The check has to come before the subtraction: a value of 0 would wrap round to a huge index.
    // A null result is what makes the two getters below return an empty string.
    return IsValidCategory(cat) ? &HELP_ROWS[static_cast<std::size_t>(cat) - 1] : nullptr;
}

} // namespace

std::string GetCategoryRuleText(ScoreCategory cat) {
    const CategoryHelpRow* row = RowOf(cat);
    return row ? std::string(row->rule) : std::string();
}

std::string GetCategoryPattern(ScoreCategory cat) {
    const CategoryHelpRow* row = RowOf(cat);
    return row ? std::string(row->pattern) : std::string();
}

namespace {

std::string BuildIntroduction(ScoreCategory cat) {
    // The bonus is earned by the sum of the upper categories, not by a single hand, so there are
    // no combinations to list.
    if (cat == ScoreCategory::Bonus) {
        return GetCategoryRuleText(cat);
    }
    const std::vector<Combo> combos = GetAllCombos(cat);
    const bool cut = combos.size() > MAX_EXAMPLES;
    // The whole list is sorted before it is cut, so the examples kept are the rarest of all hands
    // and not merely the first ones enumerated.
    std::vector<Combo> shown = SortCombosByRarity(combos);
    if (cut) {
        shown.resize(MAX_EXAMPLES);
    }

    std::string text = GetCategoryRuleText(cat);
    text.append("\n牌型模式：").append(GetCategoryPattern(cat));
    // Counts all satisfying hands, not just those shown: with 20 hands the text says 20, lists
    // five and ends in dots.
    text.append("\n满足组合（共 ").append(std::to_string(combos.size())).append(" 组");
    text.append(cut ? "，仅列出前 5 组）：" : "）：").append("\n");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            text.append("\n");
        }
        text.append(FormatComboColored(cat, shown[i]));
    }
    if (cut) {
        text += "\n......";
    }
    return text;
}

// Each text enumerates all 462 combinations, so the 22 are built once, on first use, and then copied.
const std::array<std::string, CATEGORY_COUNT>& BuiltIntroductions() {
    // A local static is initialised on the first call, and other threads calling meanwhile wait
    // until it is complete.
    static const std::array<std::string, CATEGORY_COUNT> texts = [] {
        std::array<std::string, CATEGORY_COUNT> built;
        for (ScoreCategory cat : ALL_CATEGORIES) {
            built[static_cast<std::size_t>(cat) - 1] = BuildIntroduction(cat);
        }
        return built;
    }();
    return texts;
}

} // namespace

std::string GetCategoryIntroduction(ScoreCategory cat) {
    // A value outside the categories has no slot in the array, so its text is built on each call,
    // with an empty rule and pattern.
    return IsValidCategory(cat) ? BuiltIntroductions()[static_cast<std::size_t>(cat) - 1]
                                : BuildIntroduction(cat);
}

} // namespace SixDiceGame
