// Scores a hand in every category, prints a category's help text, or the README's rules table.
#include "app/RulesCommands.h"

#include "app/CommandError.h"
#include "rules/BoosterState.h"
#include "rules/CategoryHelp.h"
#include "rules/DiceEvaluator.h"
#include "rules/ScoreSheet.h"
#include "tools/Utf8Text.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <string_view>

namespace SixDiceApp {
namespace {

using namespace SixDiceGame;

// An argument echoed in a message is cut to this many characters: enough to recognise it, and a pasted
// page of text cannot bury the message.
constexpr std::size_t MAX_ECHOED_CHARACTERS = 40;

// The quotes go on after the cut, so a shortened argument keeps its closing one and the limit does
// not count them.
std::string Echoed(const std::string& argument) {
    return "'" + PrintableExcerpt(argument, MAX_ECHOED_CHARACTERS) + "'";
}

// from_chars stops at the first character it cannot use, so the end check is what refuses "3x". It
// skips no spaces and takes no plus sign: " 3" and "+3" fail, as do an empty text and a number too
// large for int. "7" parses and falls to the range check.
int ParseDie(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 6) {
        throw CommandError("a die shows 1 to 6, not " + Echoed(text));
    }
    return value;
}

void RunScore(const std::vector<std::string>& dice) {
    // CLI11 only makes sure that dice were given; their number is checked here, before any is
    // parsed.
    if (dice.size() != DICE_PER_HAND) {
        throw CommandError("score takes exactly six dice (1 to 6), got " + std::to_string(dice.size()));
    }
    Hand hand;
    // The whole hand is parsed before anything is printed, so one bad die leaves no partial score
    // list.
    for (const std::string& die : dice) {
        hand.push_back(ParseDie(die));
    }
    // The hand is analysed once and the result shared by every category's score.
    const DiceAnalysis analysis(hand);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        std::cout << CategoryEnumeratorName(cat) << ' ' << DiceEvaluator::CalculateScore(cat, analysis)
                  << '\n';
    }
}

// Each entry begins with its line break, so the list can follow directly on the colon that ends
// the caller's message. The three spellings after the number are the enumerator, Chinese and
// English names.
std::string AcceptedCategoryNames() {
    std::string names;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        names += "\n  " + std::to_string(static_cast<int>(cat)) + "  " + CategoryEnumeratorName(cat) + " | " +
                 CategoryToChinese(cat) + " | " + CategoryToEnglish(cat);
    }
    return names;
}

void RunExplain(const std::string& name) {
    // An empty result means that the name matched no category; the error then lists the accepted
    // ones, so the user can correct the call without the help.
    const std::optional<ScoreCategory> cat = ParseCategory(name);
    if (!cat) {
        throw CommandError("unknown category " + Echoed(name) +
                           "; use a number, an enumerator name or a display name:" + AcceptedCategoryNames());
    }
    std::cout << GetCategoryIntroduction(*cat) << '\n';
}

// The help's rule without its group and name ("同点组合｜三条：至少 3 颗…" → "至少 3 颗…").
std::string RuleOnly(ScoreCategory cat) {
    // Cuts at the first full-width colon, so later ones stay in the rule. That colon takes several
    // bytes in UTF-8, hence the skip by COLON.size(): a skip of 1 would leave broken bytes at the
    // front. A text without one is returned whole.
    const std::string rule = GetCategoryRuleText(cat);
    constexpr std::string_view COLON = "：";
    const std::size_t colon = rule.find(COLON);
    return colon == std::string::npos ? rule : rule.substr(colon + COLON.size());
}

// A fixed score above zero is printed as it is; anything else counts as a sum of dice. For an
// upper category the enumerator's value doubles as the die face, so value 3 reads "sum of the 3s";
// renumbering those enumerators would make this text wrong.
std::string ScoreOf(ScoreCategory cat) {
    if (const std::int32_t fixed = DiceEvaluator::FixedScoreOf(cat); fixed > 0) {
        return std::to_string(fixed);
    }
    return IsUpperCategory(cat) ? "sum of the " + std::to_string(static_cast<int>(cat)) + "s"
                                : "sum of the six dice";
}

// The README's rules section, in Markdown: every category a player fills, the bonus, the boosters.
void RunRulesTable() {
    // These six columns must keep the order in which the loop below writes its cells.
    std::cout << "| # | 中文 | English | qualifies (the game's help) | pattern | score |\n"
              << "|---|---|---|---|---|---|\n";
    for (ScoreCategory cat : ALL_CATEGORIES) {
        // The bonus is no choice of the player's, so it gets no row; the paragraph after the table
        // describes it.
        if (cat == ScoreCategory::Bonus) {
            continue;
        }
        // The backticks make Markdown show the pattern literally, so that characters such as * are
        // not taken as formatting.
        std::cout << "| " << static_cast<int>(cat) << " | " << CategoryToChinese(cat) << " | "
                  << CategoryToEnglish(cat) << " | " << RuleOnly(cat) << " | `" << GetCategoryPattern(cat)
                  << "` | " << ScoreOf(cat) << " |\n";
    }
    // The blank line ends the Markdown table; without it the paragraph would be read as another
    // row. The figures come from the rules' own constants, so a changed constant needs only a new
    // run of the command, while the wording around them is fixed text.
    std::cout << "\nThe bonus row, " << CategoryToChinese(ScoreCategory::Bonus) << " ("
              << CategoryToEnglish(ScoreCategory::Bonus) << ", # " << static_cast<int>(ScoreCategory::Bonus)
              << "), is never chosen: it settles itself at " << ScoreSheet::UPPER_BONUS_SCORE
              << " as soon as the six upper rows add up to " << ScoreSheet::UPPER_BONUS_THRESHOLD
              << " or more, and at 0 once they are all filled below that.\n"
              << "\nBoosters (each a rewarded video): `AddCount` gives back a spent roll, "
              << BoosterState::MAX_ADD_COUNT_USES
              << " at most per game; `ScoreDouble` multiplies the next entry by "
              << BoosterState::SCORE_DOUBLE_FACTOR << ", " << BoosterState::MAX_SCORE_DOUBLE_USES
              << " at most per game. They are offered to a player whose best total is "
              << BOOSTERS_FROM_HIGH_SCORE << " or more, and to everyone once " << BOOSTERS_FROM_FILLED_COUNT
              << " categories are filled.\n";
}

} // namespace

void AddRulesCommands(CLI::App& app) {
    // CLI11 keeps references to the option variables and fills them during the parse, after this
    // function has returned. The callback's copy of the shared pointer keeps the vector alive
    // until then; a plain local would dangle.
    auto dice = std::make_shared<std::vector<std::string>>();
    CLI::App* score = app.add_subcommand("score", "Score six dice in all 22 categories, one line each");
    score->add_option("dice", *dice, "six die values, 1 to 6 (e.g. 3 3 3 5 5 5)")->required();
    score->callback([dice] { RunScore(*dice); });

    auto category = std::make_shared<std::string>();
    CLI::App* explain = app.add_subcommand("explain", "Print a category's help text");
    explain->add_option("category", *category, "number 1..22, enumerator name, or Chinese or English name")
        ->required();
    // `category` is held by value for the same reason as `dice`; capturing it by reference would
    // leave the callback with a dead pointer.
    explain->callback([category] { RunExplain(*category); });

    // Hidden: a developer's command, whose output the README carries between its rules-table markers.
    app.add_subcommand("rules-table", "Print the README's rules table")->group("")->callback(RunRulesTable);
}

} // namespace SixDiceApp
