// Splitting runs into unbreakable pieces, counting the lines a paragraph needs, and choosing the breaks
// that share the paragraph out evenly over that many lines.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {
namespace {

// A piece of one colour; `attached` when no line may break before it.
struct Token {
    std::string text;
    Color color;
    float width = 0.0f;
    bool isSpace = false;
    bool isBreak = false;
    bool attached = false;
};

// Tokens that stay on one line, or one space: what a line break may fall between.
struct Item {
    std::size_t first = 0; // tokens [first, end)
    std::size_t end = 0;
    float width = 0.0f;
    bool isSpace = false;
    bool oneCharacter = false; // a lone hanzi or letter, which should not make a line by itself
};

std::size_t CharLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    return lead >= 0xE0 ? 3 : 2;
}

bool IsWordByte(unsigned char c) {
    return c >= 0x21 && c < 0x80;
}

bool IsOneOf(std::string_view ch, std::initializer_list<std::string_view> marks) {
    return std::find(marks.begin(), marks.end(), ch) != marks.end();
}

// Marks that must not start a line.
bool IsClosingMark(std::string_view ch) {
    return IsOneOf(ch, {"，", "。", "：", "；", "！", "？", "、", "）", "」", "』", "》", "】", "〕", "〉",
                        "”",  "’",  "…",  "%",  ",",  ".",  ":",  ";",  "!",  "?",  ")",  "]",  "}"});
}

// Marks that must not end a line.
bool EndsWithOpeningMark(std::string_view text) {
    for (std::string_view mark : {"（", "「", "『", "《", "【", "〔", "〈", "“", "‘", "(", "[", "{"}) {
        if (text.ends_with(mark)) {
            return true;
        }
    }
    return false;
}

void AppendTokens(const TextRun& run, std::vector<Token>& tokens) {
    const std::string& text = run.text;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::min(CharLength(lead), text.size() - i);
        const std::string_view ch(text.data() + i, length);
        i += length;
        if (lead == '\n' || lead == ' ') {
            tokens.push_back({lead == ' ' ? " " : "", run.color, 0.0f, lead == ' ', lead == '\n', false});
            continue;
        }
        Token* last =
            tokens.empty() || tokens.back().isBreak || tokens.back().isSpace ? nullptr : &tokens.back();
        const bool joins =
            last && ((IsWordByte(lead) && IsWordByte(static_cast<unsigned char>(last->text.back()))) ||
                     IsClosingMark(ch) || EndsWithOpeningMark(last->text));
        if (joins && last->color == run.color) {
            last->text += ch;
        } else {
            tokens.push_back({std::string(ch), run.color, 0.0f, false, false, joins});
        }
    }
}

// A line of items [first, end) of a paragraph, without the spaces that take no room at its ends.
struct Span {
    std::size_t first = 0;
    std::size_t end = 0;
};

class Paragraph {
public:
    Paragraph(const std::vector<Item>& items, std::size_t first, std::size_t end, float maxWidth)
        : items_(items), first_(first), end_(end), maxWidth_(maxWidth) {
        prefix_.push_back(0.0);
        for (std::size_t i = first; i < end; ++i) {
            prefix_.push_back(prefix_.back() + items[i].width);
        }
    }

    // Item indices of each line's start, the paragraph's end last.
    std::vector<std::size_t> Breaks() const {
        const std::size_t lines = GreedyLineCount();
        if (lines <= 1) {
            return {first_, end_};
        }
        return BalancedBreaks(lines);
    }

    // The line of items [from, to) with its spaces trimmed: the first line keeps its leading spaces.
    Span Trimmed(std::size_t from, std::size_t to) const {
        while (from > first_ && from < to && items_[from].isSpace) {
            ++from;
        }
        while (to > from && items_[to - 1].isSpace) {
            --to;
        }
        return {from, to};
    }

private:
    double Width(Span span) const { return prefix_[span.end - first_] - prefix_[span.first - first_]; }

    bool Fits(std::size_t from, std::size_t to) const {
        const Span span = Trimmed(from, to);
        return Width(span) <= maxWidth_ || span.end - span.first <= 1;
    }

    // The fewest lines the paragraph fits in: filling each line as far as it goes.
    std::size_t GreedyLineCount() const {
        std::size_t lines = 0;
        for (std::size_t from = first_; from < end_; ++lines) {
            std::size_t to = from + 1;
            while (to < end_ && Fits(from, to + 1)) {
                ++to;
            }
            from = to;
        }
        return std::max<std::size_t>(lines, 1);
    }

    // What a line costs: its spare room squared, so that even lines cost least, and as much as an empty
    // line more when it holds a single character.
    double Cost(std::size_t from, std::size_t to) const {
        const Span span = Trimmed(from, to);
        const double spare = std::max(0.0, static_cast<double>(maxWidth_) - Width(span));
        const bool alone = span.end - span.first == 1 && items_[span.first].oneCharacter;
        return spare * spare + (alone ? static_cast<double>(maxWidth_) * maxWidth_ : 0.0);
    }

    // The cheapest breaks into exactly `lines` lines; of equal choices, the one with fuller first lines.
    std::vector<std::size_t> BalancedBreaks(std::size_t lines) const {
        constexpr double NONE = std::numeric_limits<double>::infinity();
        const std::size_t count = end_ - first_;
        // best[k][j]: the cost of items [0, j) in k lines; from[k][j]: where the last of them starts.
        std::vector<std::vector<double>> best(lines + 1, std::vector<double>(count + 1, NONE));
        std::vector<std::vector<std::size_t>> from(lines + 1, std::vector<std::size_t>(count + 1, 0));
        best[0][0] = 0.0;
        for (std::size_t k = 1; k <= lines; ++k) {
            for (std::size_t j = 1; j <= count; ++j) {
                for (std::size_t i = k - 1; i < j; ++i) {
                    if (best[k - 1][i] == NONE || !Fits(first_ + i, first_ + j)) {
                        continue;
                    }
                    const double cost = best[k - 1][i] + Cost(first_ + i, first_ + j);
                    if (cost <= best[k][j]) {
                        best[k][j] = cost;
                        from[k][j] = i;
                    }
                }
            }
        }
        std::vector<std::size_t> breaks(lines + 1, end_);
        for (std::size_t k = lines, j = count; k > 0; --k) {
            j = from[k][j];
            breaks[k - 1] = first_ + j;
        }
        return breaks;
    }

    const std::vector<Item>& items_;
    std::size_t first_;
    std::size_t end_;
    float maxWidth_;
    std::vector<double> prefix_; // the widths of the items before each one, from the paragraph's start
};

std::vector<Item> ItemsOf(const std::vector<Token>& tokens) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.attached && !items.empty()) {
            items.back().end = i + 1;
            items.back().width += token.width;
            items.back().oneCharacter = false;
            continue;
        }
        const bool oneCharacter = !token.isSpace && !token.isBreak && !token.text.empty() &&
                                  CharLength(static_cast<unsigned char>(token.text[0])) == token.text.size();
        items.push_back({i, i + 1, token.width, token.isSpace || token.isBreak, oneCharacter});
    }
    return items;
}

void AddToLine(LaidOutLine& line, const Token& token) {
    if (!line.pieces.empty() && line.pieces.back().color == token.color) {
        line.pieces.back().text += token.text;
        line.pieces.back().width += token.width;
    } else {
        line.pieces.push_back({token.text, token.color, token.width});
    }
    line.width += token.width;
}

} // namespace

float AlignOffset(HorizontalAlignment alignment, float room) {
    switch (alignment) {
    case HorizontalAlignment::Left:
        return 0.0f;
    case HorizontalAlignment::Center:
        return std::floor(room * 0.5f);
    case HorizontalAlignment::Right:
        return room;
    }
    return 0.0f;
}

std::vector<LaidOutLine> LayoutRuns(const std::vector<TextRun>& runs, float maxWidth,
                                    const MeasureWidth& measure) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        AppendTokens(run, tokens);
    }
    for (Token& token : tokens) {
        token.width = token.isBreak ? 0.0f : measure(token.text);
    }
    const std::vector<Item> items = ItemsOf(tokens);
    std::vector<LaidOutLine> lines;
    for (std::size_t start = 0;;) {
        std::size_t stop = start;
        while (stop < items.size() && !tokens[items[stop].first].isBreak) {
            ++stop;
        }
        const Paragraph paragraph(items, start, stop, maxWidth);
        const std::vector<std::size_t> breaks = paragraph.Breaks();
        for (std::size_t line = 0; line + 1 < breaks.size(); ++line) {
            const Span span = paragraph.Trimmed(breaks[line], breaks[line + 1]);
            LaidOutLine& laidOut = lines.emplace_back();
            for (std::size_t item = span.first; item < span.end; ++item) {
                for (std::size_t token = items[item].first; token < items[item].end; ++token) {
                    AddToLine(laidOut, tokens[token]);
                }
            }
        }
        if (stop == items.size()) {
            return lines;
        }
        start = stop + 1; // past the line break
    }
}

} // namespace engine
