// Opening fonts per size, measuring, and composing a label's lines into one texture.
#include "platform/sdl2/TextRenderer.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "platform/sdl2/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// Measuring happens at one size and scales: advances grow in proportion to the size.
constexpr int MEASURE_SIZE = 100;
constexpr int MIN_PIXEL_SIZE = 4;

float TextWidth(TTF_Font* font, std::string_view text) {
    int width = 0;
    const std::string copy(text);
    TTF_SizeUTF8(font, copy.c_str(), &width, nullptr);
    return static_cast<float>(width);
}

std::string CacheKey(const Text& label, int pixelSize, float boxWidth) {
    const Color c = label.color;
    return label.GetText() + '\x1f' + std::to_string(pixelSize) + '|' +
           std::to_string(std::lround(boxWidth)) + '|' +
           std::to_string(static_cast<int>(label.horizontalAlignment)) + '|' +
           std::to_string(ColorByte(c.r)) + ',' + std::to_string(ColorByte(c.g)) + ',' +
           std::to_string(ColorByte(c.b)) + ',' + std::to_string(label.richText);
}

} // namespace

TextRenderer::TextRenderer(Log& log, std::optional<FontChoice> choice) {
    if (!choice) {
        choice = FindChineseFont(true);
    }
    if (!choice) {
        log.Error(std::string("No font with Chinese characters found: labels stay empty. Install ") +
                  CHINESE_FONT_PACKAGES + " (sudo apt-get install fonts-noto-cjk).");
        return;
    }
    font_ = *choice;
    if (!FontAt(MEASURE_SIZE)) {
        log.Error("Cannot open the font " + font_.file + ": " + TTF_GetError());
        font_ = {};
        return;
    }
    log.Info("Label font: " + font_.family + " (" + font_.file + ")");
}

TextRenderer::~TextRenderer() {
    for (auto& [label, cached] : labels_) {
        if (cached.picture.texture) {
            SDL_DestroyTexture(cached.picture.texture);
        }
    }
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

TTF_Font* TextRenderer::FontAt(int pixelSize) const {
    if (font_.file.empty()) {
        return nullptr;
    }
    pixelSize = std::max(pixelSize, MIN_PIXEL_SIZE);
    if (const auto found = fonts_.find(pixelSize); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(font_.file.c_str(), pixelSize, font_.faceIndex);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        fonts_.emplace(pixelSize, font);
    }
    return font;
}

Vec2 TextRenderer::Measure(std::string_view text, float fontSize) const {
    TTF_Font* font = FontAt(MEASURE_SIZE);
    if (!font) {
        return {};
    }
    float widest = 0.0f;
    int lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, TextWidth(font, text.substr(start, end - start)));
        start = end + 1;
    }
    const float scale = fontSize / static_cast<float>(MEASURE_SIZE);
    return {widest * scale, static_cast<float>(lines * TTF_FontLineSkip(font)) * scale};
}

LabelPicture TextRenderer::Render(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth) {
    if (!HasFont() || label.PlainText().empty()) {
        return {};
    }
    std::string key = CacheKey(label, pixelSize, boxWidth);
    Cached& cached = labels_[&label];
    cached.used = true;
    if (cached.key != key) {
        if (cached.picture.texture) {
            SDL_DestroyTexture(cached.picture.texture);
        }
        cached.picture = Compose(renderer, label, pixelSize, boxWidth);
        cached.key = std::move(key);
    }
    return cached.picture;
}

LabelPicture TextRenderer::Compose(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth) {
    TTF_Font* font = FontAt(pixelSize);
    if (!font) {
        return {};
    }
    const auto lines =
        LayoutRuns(label.Runs(), boxWidth, [font](std::string_view text) { return TextWidth(font, text); });
    float widest = 0.0f;
    for (const LaidOutLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    const int lineSkip = TTF_FontLineSkip(font);
    const int width = std::max(1, static_cast<int>(std::ceil(widest)));
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        return {};
    }
    SDL_FillRect(sheet, nullptr, 0);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        float x = AlignOffset(label.horizontalAlignment, widest - lines[row].width);
        for (const LaidOutPiece& piece : lines[row].pieces) {
            const SDL_Color color{ColorByte(piece.color.r), ColorByte(piece.color.g),
                                  ColorByte(piece.color.b), 255};
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color)) {
                // Copied, not blended: pieces do not overlap and the sheet starts transparent.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect place{static_cast<int>(x), static_cast<int>(row) * lineSkip, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, sheet, &place);
                SDL_FreeSurface(glyphs);
            }
            x += piece.width;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sheet);
    SDL_FreeSurface(sheet);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return {texture, width, height};
}

void TextRenderer::DropUnused() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (!it->second.used) {
            if (it->second.picture.texture) {
                SDL_DestroyTexture(it->second.picture.texture);
            }
            it = labels_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace engine::sdl2
