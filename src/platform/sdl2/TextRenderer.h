// Label text with SDL_ttf: one Chinese-capable system font, opened once and set to each pixel size
// drawn, so that glyphs are rasterised at the output resolution. A label's picture is kept until its
// text, colour, size or box changes. Without a Chinese font it logs once (naming the packages) and
// falls back to a Latin font, which draws the characters it has; with no font at all, no text.
#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/Text.h"
#include "platform/sdl2/FontLocator.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
} // namespace engine

namespace engine::sdl2 {

struct LabelPicture {
    SDL_Texture* texture = nullptr; // owned by the renderer's cache; nullptr for an empty label
    int width = 0;
    int height = 0;
    // Where the middle of the lines' glyphs lies, in pixels from the picture's top: halfway between the
    // top of the first line's figures and the last line's baseline, from the font's metrics. Centring
    // this point centres hanzi and digits alike, whatever room the font leaves above and below them.
    float glyphMiddle = 0.0f;
};

class TextRenderer {
public:
    // Opens the font that `choice` names (or finds one when empty); SDL_ttf must be initialised.
    TextRenderer(Log& log, std::optional<FontChoice> choice = std::nullopt);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    bool HasFont() const { return !font_.file.empty(); }
    const FontChoice& Font() const { return font_; }
    // One line per line break, in the units of `fontSize` (see Backend::MeasureText).
    Vec2 Measure(std::string_view text, float fontSize) const;
    // The label laid out for a box `boxWidth` pixels wide, at `pixelSize` pixels per em.
    LabelPicture Render(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth);
    // Frees the pictures of labels not drawn since the last call.
    void DropUnused();

private:
    // What a picture shows besides the label's text; compared every frame, so built without strings.
    struct Look {
        int pixelSize = 0;
        long boxWidth = 0; // whole pixels
        HorizontalAlignment alignment = HorizontalAlignment::Left;
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        bool richText = false;

        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Cached {
        std::string text; // the markup the picture was made from
        Look look;
        LabelPicture picture;
        bool used = false;
    };

    // The one face, set to `pixelSize` unless it already is.
    TTF_Font* FontAt(int pixelSize) const;
    void AppendDrawable(std::string_view text, std::string& out) const;
    // One line's width at the size FontAt last set.
    float TextWidth(std::string_view text) const;
    LabelPicture Compose(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth);
    static float GlyphMiddle(TTF_Font* font, std::size_t lineCount);

    FontChoice font_;
    TTF_Font* face_ = nullptr;
    mutable int faceSize_ = 0;
    bool complete_ = true;     // the face has every character of the game's text
    mutable std::string line_; // the text being measured, terminated for SDL_ttf
    std::map<const Text*, Cached> labels_;
};

} // namespace engine::sdl2
