// The help text of a category: rule and score, pattern, how many hands satisfy it, the rarest of them.
#pragma once

#include "rules/ScoreCategory.h"

#include <string>

namespace SixDiceGame {

// One rich-text string, lines separated by a single line feed, ready for a label.
std::string GetCategoryIntroduction(ScoreCategory cat);

// The rule and score in one sentence; empty outside 1..22.
std::string GetCategoryRuleText(ScoreCategory cat);

// The category's shape written with letters ("AAABBB (2组3个相同)"); empty for Bonus and outside 1..22.
std::string GetCategoryPattern(ScoreCategory cat);

} // namespace SixDiceGame
