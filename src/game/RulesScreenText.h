// What the rules screen says, line by line: every category's introduction from the rules model (the
// bonus among them, in sheet order), then the boosters and the keys.
#pragma once

#include <string>
#include <vector>

namespace SixDiceGame {

enum class RulesLineKind { Section, Rule, Body, Gap };

struct RulesLine {
    RulesLineKind kind;
    std::string text; // may hold colour markup
};

std::vector<RulesLine> BuildRulesLines();

} // namespace SixDiceGame
