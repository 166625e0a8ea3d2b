// The text form of a game state. Lines, in this order:
//   sixdice-game 1
//   entry <category 1-22> <score>        one per filled category
//   hand <six faces>                     or "hand" alone before the first roll
//   pending <category> <score>           one per pending score
//   rolls <spent> <max> <has rolled 0/1>
//   boosters <extra rolls used> <double waiting 0/1> <doubles used>
//   turn <n>
#include "rules/GameStateText.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace SixDiceGame {
namespace {

constexpr std::string_view HEADER = "sixdice-game 1";
// Far above any total a sheet can hold (a doubled entry included), yet far from overflowing a sum.
constexpr std::int32_t MAX_ENTRY_SCORE = 100000;
constexpr std::int32_t MAX_TURN = 1000;
// A roller may be given more rolls than the usual three, never this many.
constexpr std::int32_t MAX_ROLLS_PER_TURN = 100;

std::int32_t Flag(bool value) {
    return value ? 1 : 0;
}

// The words of one line, as whole numbers; nullopt when one is not.
std::optional<std::vector<std::int32_t>> Numbers(std::string_view words) {
    std::vector<std::int32_t> numbers;
    while (!words.empty()) {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        std::int32_t number = 0;
        const auto [ptr, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        if (word.empty() || error != std::errc{} || ptr != word.data() + word.size()) {
            return std::nullopt;
        }
        numbers.push_back(number);
        words = end == std::string_view::npos ? std::string_view{} : words.substr(end + 1);
    }
    return numbers;
}

bool InRange(std::int32_t value, std::int32_t min, std::int32_t max) {
    return value >= min && value <= max;
}

std::optional<ScoreCategory> Category(std::int32_t value) {
    if (!InRange(value, 1, static_cast<std::int32_t>(CATEGORY_COUNT))) {
        return std::nullopt;
    }
    return static_cast<ScoreCategory>(value);
}

// Reads the line `key ...` into its numbers, `count` of them (or any number when count is -1).
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(std::string_view key, std::vector<std::int32_t>& numbers, int count) {
        const std::string_view line = Peek();
        if (!line.starts_with(key) || (line.size() > key.size() && line[key.size()] != ' ')) {
            return false;
        }
        const auto parsed =
            Numbers(line.size() > key.size() ? line.substr(key.size() + 1) : std::string_view{});
        if (!parsed || (count >= 0 && parsed->size() != static_cast<std::size_t>(count))) {
            return false;
        }
        numbers = *parsed;
        Skip();
        return true;
    }
    bool Header() {
        if (Peek() != HEADER) {
            return false;
        }
        Skip();
        return true;
    }
    bool AtEnd() const { return text_.empty(); }

private:
    std::string_view Peek() const { return text_.substr(0, text_.find('\n')); }
    void Skip() {
        const std::size_t end = text_.find('\n');
        text_ = end == std::string_view::npos ? std::string_view{} : text_.substr(end + 1);
    }

    std::string_view text_;
};

} // namespace

std::string SaveGameState(const GameState& state) {
    std::ostringstream text;
    text << HEADER << '\n';
    for (const auto& [category, score] : state.scoreSheet.Scores) {
        if (score) {
            text << "entry " << static_cast<std::int32_t>(category) << ' ' << *score << '\n';
        }
    }
    text << "hand";
    for (const int face : state.lastDiceValues) {
        text << ' ' << face;
    }
    text << '\n';
    for (const auto& [category, score] : state.pendingScores) {
        text << "pending " << static_cast<std::int32_t>(category) << ' ' << score << '\n';
    }
    text << "rolls " << state.rolls.currentRollCount << ' ' << state.rolls.maxRollCount << ' '
         << Flag(state.rolls.hasRolled) << '\n';
    text << "boosters " << state.boosters.addCountUses << ' ' << Flag(state.boosters.isScoreDoubleActive)
         << ' ' << state.boosters.scoreDoubleUses << '\n';
    text << "turn " << state.turn << '\n';
    return text.str();
}

std::optional<GameState> LoadGameState(std::string_view text) {
    LineReader lines(text);
    if (!lines.Header()) {
        return std::nullopt;
    }
    GameState state;
    std::vector<std::int32_t> n;
    while (lines.Next("entry", n, 2)) {
        const auto category = Category(n[0]);
        if (!category || state.scoreSheet.IsCategoryFilled(*category) || !InRange(n[1], 0, MAX_ENTRY_SCORE)) {
            return std::nullopt;
        }
        state.scoreSheet.SetScore(*category, n[1]);
    }
    if (!lines.Next("hand", n, -1) || (!n.empty() && n.size() != DICE_PER_HAND)) {
        return std::nullopt;
    }
    for (const std::int32_t face : n) {
        if (!InRange(face, 1, 6)) {
            return std::nullopt;
        }
    }
    state.lastDiceValues.assign(n.begin(), n.end());
    while (lines.Next("pending", n, 2)) {
        const auto category = Category(n[0]);
        if (!category || *category == ScoreCategory::Bonus || state.scoreSheet.IsCategoryFilled(*category) ||
            !InRange(n[1], 1, MAX_ENTRY_SCORE) || !state.pendingScores.emplace(*category, n[1]).second) {
            return std::nullopt;
        }
    }
    if (!lines.Next("rolls", n, 3) || !InRange(n[1], 1, MAX_ROLLS_PER_TURN) || !InRange(n[0], 0, n[1]) ||
        !InRange(n[2], 0, 1)) {
        return std::nullopt;
    }
    state.rolls = {n[0], n[1], n[2] == 1};
    if (!lines.Next("boosters", n, 3) || !InRange(n[0], 0, BoosterState::MAX_ADD_COUNT_USES) ||
        !InRange(n[1], 0, 1) || !InRange(n[2], 0, BoosterState::MAX_SCORE_DOUBLE_USES) ||
        (n[1] == 1 && n[2] == 0)) {
        return std::nullopt;
    }
    state.boosters = {n[0], n[1] == 1, n[2]};
    if (!lines.Next("turn", n, 1) || !InRange(n[0], 1, MAX_TURN) || !lines.AtEnd()) {
        return std::nullopt;
    }
    state.turn = n[0];
    return state;
}

} // namespace SixDiceGame
