// Finding a system font that can show the game's Chinese text, through fontconfig. A font that lacks
// the glyphs is passed over; when none has them, a Latin font keeps at least the digits and letters
// readable. SDL_ttf must be initialised.
#pragma once

#include <optional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl2 {

struct FontChoice {
    std::string file;
    int faceIndex = 0; // in a font collection (.ttc)
    std::string family;
};

// Characters every accepted font must provide: common hanzi, full-width punctuation, digits.
inline constexpr const char32_t* CHINESE_SAMPLE = U"骰子投掷确定取消：，。0123456789";

// Characters a fallback font must provide: digits, the Latin letters and signs the labels use.
inline constexpr const char32_t* LATIN_SAMPLE = U"0123456789ABCXabcx+-/()";

// The Debian packages that bring suitable fonts, for the message when none is found.
inline constexpr const char* CHINESE_FONT_PACKAGES = "fonts-noto-cjk or fonts-wqy-microhei";

// The best sans-serif match for simplified Chinese that provides CHINESE_SAMPLE; bold when available
// and asked for. Nothing when no installed font qualifies.
std::optional<FontChoice> FindChineseFont(bool bold);
// The best sans-serif match that provides LATIN_SAMPLE, for a system without a Chinese font.
std::optional<FontChoice> FindFallbackFont(bool bold);
// Whether `font` has a glyph for every character of `sample`.
bool ProvidesAll(TTF_Font* font, const char32_t* sample);

} // namespace engine::sdl2
