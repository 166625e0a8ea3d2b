// Scores a hand in every category, or prints a category's help text.
#include "app/RulesCommands.h"

#include "app/CommandError.h"
#include "rules/CategoryHelp.h"
#include "rules/DiceEvaluator.h"
#include "tools/Utf8Text.h"

#include <charconv>
#include <iostream>
#include <memory>

namespace SixDiceApp {
namespace {

using namespace SixDiceGame;

// An argument echoed in a message is cut to this many characters: enough to recognise it, and a pasted
// page of text cannot bury the message.
constexpr std::size_t MAX_ECHOED_CHARACTERS = 40;

std::string Echoed(const std::string& argument) {
    return "'" + PrintableExcerpt(argument, MAX_ECHOED_CHARACTERS) + "'";
}

int ParseDie(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 6) {
        throw CommandError("a die shows 1 to 6, not " + Echoed(text));
    }
    return value;
}

void RunScore(const std::vector<std::string>& dice) {
    if (dice.size() != DICE_PER_HAND) {
        throw CommandError("score takes exactly six dice (1 to 6), got " + std::to_string(dice.size()));
    }
    Hand hand;
    for (const std::string& die : dice) {
        hand.push_back(ParseDie(die));
    }
    const DiceAnalysis analysis(hand);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        std::cout << CategoryEnumeratorName(cat) << ' ' << DiceEvaluator::CalculateScore(cat, analysis)
                  << '\n';
    }
}

std::string AcceptedCategoryNames() {
    std::string names;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        names += "\n  " + std::to_string(static_cast<int>(cat)) + "  " + CategoryEnumeratorName(cat) + " | " +
                 CategoryToChinese(cat) + " | " + CategoryToEnglish(cat);
    }
    return names;
}

void RunExplain(const std::string& name) {
    const std::optional<ScoreCategory> cat = ParseCategory(name);
    if (!cat) {
        throw CommandError("unknown category " + Echoed(name) +
                           "; use a number, an enumerator name or a display name:" + AcceptedCategoryNames());
    }
    std::cout << GetCategoryIntroduction(*cat) << '\n';
}

} // namespace

void AddRulesCommands(CLI::App& app) {
    auto dice = std::make_shared<std::vector<std::string>>();
    CLI::App* score = app.add_subcommand("score", "Score six dice in all 22 categories, one line each");
    score->add_option("dice", *dice, "six die values, 1 to 6 (e.g. 3 3 3 5 5 5)")->required();
    score->callback([dice] { RunScore(*dice); });

    auto category = std::make_shared<std::string>();
    CLI::App* explain = app.add_subcommand("explain", "Print a category's help text");
    explain->add_option("category", *category, "number 1..22, enumerator name, or Chinese or English name")
        ->required();
    explain->callback([category] { RunExplain(*category); });
}

} // namespace SixDiceApp
