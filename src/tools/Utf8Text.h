// UTF-8 checks for text from outside: where well-formed UTF-8 ends, and a short printable excerpt of a
// text for messages.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace SixDiceGame {

// The longest UTF-8 sequence, in bytes.
inline constexpr std::size_t MAX_UTF8_SEQUENCE = 4;

// The first sequence of some bytes: a well-formed character, or the ill-formed part that one U+FFFD
// stands for (the maximal part Unicode recommends). cutShort: the bytes ended inside a sequence that was
// well-formed so far, so more bytes could still complete it.
struct Utf8Sequence {
    std::size_t length;
    bool valid;
    bool cutShort;
};

// bytes must not be empty.
Utf8Sequence ScanUtf8Sequence(std::span<const unsigned char> bytes);

// The offset of the first byte where text stops being well-formed UTF-8, or npos.
std::size_t FindInvalidUtf8(std::string_view text);

// The first maxCharacters characters of text, followed by "…" when it goes on. Bytes that are not UTF-8
// and control characters are written as \xFF, a backslash as \\, so the excerpt is safe on a terminal.
std::string PrintableExcerpt(std::string_view text, std::size_t maxCharacters);

} // namespace SixDiceGame
