// Finding a system font that can show the game's Chinese text, through fontconfig. A font that lacks
// the glyphs (a Latin-only fallback would draw boxes) is passed over. SDL_ttf must be initialised.
#pragma once

#include <optional>
#include <string>

namespace engine::sdl2 {

struct FontChoice {
    std::string file;
    int faceIndex = 0; // in a font collection (.ttc)
    std::string family;
};

// Characters every accepted font must provide: common hanzi, full-width punctuation, digits.
inline constexpr const char32_t* CHINESE_SAMPLE = U"骰子投掷确定取消：，。0123456789";

// The Debian packages that bring suitable fonts, for the message when none is found.
inline constexpr const char* CHINESE_FONT_PACKAGES = "fonts-noto-cjk or fonts-wqy-microhei";

// The best sans-serif match for simplified Chinese that provides CHINESE_SAMPLE; bold when available
// and asked for. Nothing when no installed font qualifies.
std::optional<FontChoice> FindChineseFont(bool bold);

} // namespace engine::sdl2
