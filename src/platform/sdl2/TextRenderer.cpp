// Sizing the one face, measuring, and composing a label's lines into one texture.
#include "platform/sdl2/TextRenderer.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// Measuring happens at one size and scales: advances grow in proportion to the size.
constexpr int MEASURE_SIZE = 100;
constexpr int MIN_PIXEL_SIZE = 4;

} // namespace

TextRenderer::TextRenderer(Log& log, std::optional<FontChoice> choice) {
    if (!choice) {
        choice = FindChineseFont(true);
    }
    if (!choice) {
        log.Error(
            std::string("No font with Chinese characters found: Chinese text cannot be shown. Install ") +
            CHINESE_FONT_PACKAGES + " (sudo apt-get install fonts-noto-cjk).");
        choice = FindFallbackFont(true);
        if (!choice) {
            return;
        }
        log.Warning("Labels show only what " + choice->family + " can draw (digits, Latin letters).");
    }
    face_ = TTF_OpenFontIndex(choice->file.c_str(), MEASURE_SIZE, choice->faceIndex);
    if (!face_) {
        log.Error("Cannot open the font " + choice->file + ": " + TTF_GetError());
        return;
    }
    TTF_SetFontHinting(face_, TTF_HINTING_LIGHT);
    faceSize_ = MEASURE_SIZE;
    font_ = *choice;
    complete_ = ProvidesAll(face_, CHINESE_SAMPLE);
    log.Info("Label font: " + font_.family + " (" + font_.file + ")");
}

TextRenderer::~TextRenderer() {
    for (auto& [label, cached] : labels_) {
        if (cached.picture.texture) {
            SDL_DestroyTexture(cached.picture.texture);
        }
    }
    if (face_) {
        TTF_CloseFont(face_);
    }
}

TTF_Font* TextRenderer::FontAt(int pixelSize) const {
    if (!face_) {
        return nullptr;
    }
    pixelSize = std::max(pixelSize, MIN_PIXEL_SIZE);
    // A new size empties SDL_ttf's glyph cache, so the size only changes when it has to.
    if (pixelSize != faceSize_) {
        if (TTF_SetFontSize(face_, pixelSize) != 0) {
            faceSize_ = 0;
            return nullptr;
        }
        faceSize_ = pixelSize;
    }
    return face_;
}

// The characters of `text` the face can draw, appended to `out`: a fallback face leaves out what it
// lacks rather than drawing boxes.
void TextRenderer::AppendDrawable(std::string_view text, std::string& out) const {
    if (complete_) {
        out.append(text);
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view ch = text.substr(i, length);
        Uint32 code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < ch.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(ch[k]) & 0x3Fu);
        }
        if (code < 0x20 || TTF_GlyphIsProvided32(face_, code)) { // line breaks stay
            out.append(ch);
        }
        i += length;
    }
}

float TextRenderer::TextWidth(std::string_view text) const {
    line_.clear(); // keeps its capacity: measuring allocates only for a longer line than before
    AppendDrawable(text, line_);
    int width = 0;
    TTF_SizeUTF8(face_, line_.c_str(), &width, nullptr);
    return static_cast<float>(width);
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
        widest = std::max(widest, TextWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    const float scale = fontSize / static_cast<float>(MEASURE_SIZE);
    return {widest * scale, static_cast<float>(lines * TTF_FontLineSkip(font)) * scale};
}

LabelPicture TextRenderer::Render(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth) {
    if (!HasFont() || label.PlainText().empty()) {
        return {};
    }
    const Color c = label.color;
    const Look look{pixelSize,      std::lround(boxWidth), label.horizontalAlignment,
                    ColorByte(c.r), ColorByte(c.g),        ColorByte(c.b),
                    label.richText};
    Cached& cached = labels_[&label];
    cached.used = true;
    if (cached.look != look || cached.text != label.GetText()) {
        if (cached.picture.texture) {
            SDL_DestroyTexture(cached.picture.texture);
        }
        cached.picture = Compose(renderer, label, pixelSize, boxWidth);
        cached.look = look;
        cached.text = label.GetText();
    }
    return cached.picture;
}

LabelPicture TextRenderer::Compose(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth) {
    TTF_Font* font = FontAt(pixelSize);
    if (!font) {
        return {};
    }
    std::vector<TextRun> runs = label.Runs();
    if (!complete_) {
        for (TextRun& run : runs) {
            std::string drawable;
            AppendDrawable(run.text, drawable);
            run.text = std::move(drawable);
        }
    }
    auto lines = LayoutRuns(runs, boxWidth, [this](std::string_view text) { return TextWidth(text); });
    // Light hinting advances by fractions of a pixel, so a piece is wider than its words measured one by
    // one: drawn at the summed widths, a line's last glyph would be cut at the picture's edge.
    float widest = 0.0f;
    for (LaidOutLine& line : lines) {
        line.width = 0.0f;
        for (LaidOutPiece& piece : line.pieces) {
            piece.width = TextWidth(piece.text);
            line.width += piece.width;
        }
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
    return {texture, width, height, GlyphMiddle(font, lines.size())};
}

float TextRenderer::GlyphMiddle(TTF_Font* font, std::size_t lineCount) {
    // Each line is drawn with its baseline `ascent` below its top. The figures stand on the baseline as
    // tall as a hanzi's visual centre needs: the middle of hanzi and of digits both lie half a figure
    // height above the baseline, while the font's ascent and descent leave more room above than below.
    int figureTop = 0; // every font the locator accepts has the figures
    TTF_GlyphMetrics32(font, U'0', nullptr, nullptr, nullptr, &figureTop, nullptr);
    const float ascent = static_cast<float>(TTF_FontAscent(font));
    const float lastBaseline =
        static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lineCount - 1)) + ascent;
    return (ascent - static_cast<float>(figureTop) + lastBaseline) * 0.5f;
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
