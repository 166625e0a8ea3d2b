// UTF-8 well-formedness one sequence at a time (Unicode's table of well-formed byte sequences), and the
// escaped excerpts built on it.
#include "tools/Utf8Text.h"

#include <optional>

namespace SixDiceGame {
namespace {

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
constexpr std::string_view ELLIPSIS = "\u2026";

// What a lead byte promises: the sequence length and the allowed range of the second byte, which is
// where overlongs, surrogates and code points above U+10FFFF show. Later bytes are always 80..BF.
struct LeadRule {
    std::size_t length;
    unsigned secondMin;
    unsigned secondMax;
};

std::optional<LeadRule> RuleForLead(unsigned char lead) {
    if (lead < 0x80) {
        return LeadRule{1, 0, 0};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return LeadRule{2, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return LeadRule{3, lead == 0xE0 ? 0xA0U : 0x80U, lead == 0xED ? 0x9FU : 0xBFU};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return LeadRule{4, lead == 0xF0 ? 0x90U : 0x80U, lead == 0xF4 ? 0x8FU : 0xBFU};
    }
    return std::nullopt; // a continuation byte, the overlong leads C0 and C1, or F5..FF
}

std::span<const unsigned char> AsBytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// C0 controls and DEL (one byte), C1 controls U+0080..U+009F (C2 80..C2 9F): they move a terminal's
// cursor or change its state instead of showing.
bool IsControl(std::span<const unsigned char> character) {
    if (character.size() == 1) {
        return character[0] < 0x20 || character[0] == 0x7F;
    }
    return character.size() == 2 && character[0] == 0xC2 && character[1] < 0xA0;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    out += "\\x";
    out += HEX_DIGITS[byte >> 4];
    out += HEX_DIGITS[byte & 0x0F];
}

} // namespace

Utf8Sequence ScanUtf8Sequence(std::span<const unsigned char> bytes) {
    const std::optional<LeadRule> rule = RuleForLead(bytes[0]);
    if (!rule) {
        return {1, false, false};
    }
    for (std::size_t k = 1; k < rule->length; ++k) {
        if (k >= bytes.size()) {
            return {k, false, true};
        }
        const unsigned low = k == 1 ? rule->secondMin : 0x80U;
        const unsigned high = k == 1 ? rule->secondMax : 0xBFU;
        if (bytes[k] < low || bytes[k] > high) {
            return {k, false, false};
        }
    }
    return {rule->length, true, false};
}

std::size_t FindInvalidUtf8(std::string_view text) {
    const std::span<const unsigned char> bytes = AsBytes(text);
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Sequence sequence = ScanUtf8Sequence(bytes.subspan(i));
        if (!sequence.valid) {
            return i;
        }
        i += sequence.length;
    }
    return std::string_view::npos;
}

std::string PrintableExcerpt(std::string_view text, std::size_t maxCharacters) {
    const std::span<const unsigned char> bytes = AsBytes(text);
    std::string excerpt;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < bytes.size(); ++characters) {
        if (characters == maxCharacters) {
            excerpt += ELLIPSIS;
            break;
        }
        const Utf8Sequence sequence = ScanUtf8Sequence(bytes.subspan(i));
        // A byte that is not UTF-8 is shown alone; the next one may start a character again.
        const std::span<const unsigned char> character =
            bytes.subspan(i, sequence.valid ? sequence.length : 1);
        if (!sequence.valid || IsControl(character)) {
            for (const unsigned char byte : character) {
                AppendEscaped(excerpt, byte);
            }
        } else if (character[0] == '\\') {
            excerpt += "\\\\";
        } else {
            excerpt.append(text.substr(i, character.size()));
        }
        i += character.size();
    }
    return excerpt;
}

} // namespace SixDiceGame
