// Splitting runs into unbreakable tokens and filling lines greedily.
#include "platform/sdl2/TextLayout.h"

#include <cmath>
#include <cstdint>

namespace engine::sdl2 {
namespace {

// Breaks coloured text into lines no wider than a limit, using a width function the caller
// supplies. AppendTokens first cuts all runs into one list of tokens: a word, a single wide
// character with its closing marks, one space, or a forced break with empty text. LayoutRuns then
// places the tokens in order, opening a new line when the next one does not fit. AddToLine merges
// neighbours of one colour into a piece, and TrimTrailingSpaces finishes each line, keeping its
// width equal to the sum of its pieces.
struct Token {
    std::string text;
    Color color;
    bool isSpace = false;
    bool isBreak = false;
};

// Reads the length of a UTF-8 character from its first byte: 0x41 gives 1, 0xE4 gives 3. It never
// gives 0, so the loop in AppendTokens always advances.
std::size_t CharLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    return lead >= 0xE0 ? 3 : 2;
}

// Covers ASCII punctuation as well as letters and digits, so "don't," stays in one token.
bool IsWordByte(unsigned char c) {
    return c >= 0x21 && c < 0x80;
}

// Full-width closing marks that must not start a line.
bool IsClosingMark(std::string_view ch) {
    static constexpr std::string_view MARKS[] = {"，", "。", "：", "；", "！", "？",
                                                 "）", "、", "」", "》", "%"};
    for (std::string_view mark : MARKS) {
        if (ch == mark) {
            return true;
        }
    }
    return false;
}

void AppendTokens(const TextRun& run, std::vector<Token>& tokens) {
    const std::string& text = run.text;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Clamped so that text cut off in the middle of a character is not read past its end.
        const std::size_t length = std::min(CharLength(lead), text.size() - i);
        const std::string_view ch(text.data() + i, length);
        // Only a text token can be extended, and it is never empty, so taking its last byte below
        // is valid. The token may come from the previous run: "AB" followed by "C" in the same
        // colour becomes "ABC", while a colour change starts a new token.
        const bool glue = !tokens.empty() && !tokens.back().isBreak && !tokens.back().isSpace;
        if (lead == '\n') {
            tokens.push_back({"", run.color, false, true});
        } else if (lead == ' ') {
            tokens.push_back({" ", run.color, true, false});
        } else if (glue && tokens.back().color == run.color &&
                   ((IsWordByte(lead) && IsWordByte(static_cast<unsigned char>(tokens.back().text.back()))) ||
                    IsClosingMark(ch))) {
            tokens.back().text += ch;
        } else {
            tokens.push_back({std::string(ch), run.color, false, false});
        }
        i += length;
    }
}

void AddToLine(LaidOutLine& line, const Token& token, float width) {
    if (!line.pieces.empty() && line.pieces.back().color == token.color) {
        line.pieces.back().text += token.text;
        line.pieces.back().width += width;
    } else {
        line.pieces.push_back({token.text, token.color, width});
    }
    line.width += width;
}

// Spaces at the end of a line take no room.
void TrimTrailingSpaces(LaidOutLine& line, const MeasureWidth& measure) {
    // Loops because trailing spaces of different colours sit in separate pieces; pieces of nothing
    // but spaces are removed whole.
    while (!line.pieces.empty()) {
        LaidOutPiece& last = line.pieces.back();
        std::size_t end = last.text.find_last_not_of(' ');
        if (end == std::string::npos) {
            line.width -= last.width;
            line.pieces.pop_back();
            continue;
        }
        if (end + 1 < last.text.size()) {
            last.text.resize(end + 1);
            // The shortened text is measured again and the line loses the difference: a last piece
            // going from 40 to 30 takes 10 off the line.
            const float trimmed = measure(last.text);
            line.width -= last.width - trimmed;
            last.width = trimmed;
        }
        return;
    }
}

} // namespace

float AlignOffset(HorizontalAlignment alignment, float room) {
    switch (alignment) {
    case HorizontalAlignment::Left:
        return 0.0f;
    case HorizontalAlignment::Center:
        // Rounded down to a whole number so centred text does not start between pixels: room 25
        // gives 12.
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
    // Starting with one line keeps back() valid and makes empty input yield one empty line.
    std::vector<LaidOutLine> lines(1);
    bool wrapped = false;
    for (const Token& token : tokens) {
        if (token.isBreak) {
            TrimTrailingSpaces(lines.back(), measure);
            lines.emplace_back();
            // After a forced break leading spaces are kept as indentation; only wrapping drops
            // them.
            wrapped = false;
            continue;
        }
        if (token.isSpace && wrapped && lines.back().pieces.empty()) {
            continue; // no leading space on a wrapped line
        }
        const float width = measure(token.text);
        // With maxWidth 100, a line at 80 and a token of 25 wrap, while a token of 20 fits
        // exactly. Spaces never wrap, as trimming removes them at a line's end. A token wider than
        // maxWidth goes on an empty line and sticks out instead of being split.
        if (!token.isSpace && !lines.back().pieces.empty() && lines.back().width + width > maxWidth) {
            TrimTrailingSpaces(lines.back(), measure);
            lines.emplace_back();
            wrapped = true;
        }
        AddToLine(lines.back(), token, width);
    }
    TrimTrailingSpaces(lines.back(), measure);
    return lines;
}

} // namespace engine::sdl2
