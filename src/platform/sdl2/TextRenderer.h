// Label text with SDL_ttf: one Chinese-capable system font, opened at every pixel size drawn, so that
// glyphs are rasterised at the output resolution. A label's picture is kept until its text, colour,
// size or box changes. Without a usable font it logs once (naming the packages) and draws no text.
#pragma once

#include "engine/core/Vector.h"
#include "platform/sdl2/FontLocator.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
class Text;
} // namespace engine

namespace engine::sdl2 {

struct LabelPicture {
    SDL_Texture* texture = nullptr; // owned by the renderer's cache; nullptr for an empty label
    int width = 0;
    int height = 0;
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
    struct Cached {
        std::string key;
        LabelPicture picture;
        bool used = false;
    };

    TTF_Font* FontAt(int pixelSize) const;
    LabelPicture Compose(SDL_Renderer* renderer, const Text& label, int pixelSize, float boxWidth);

    FontChoice font_;
    mutable std::map<int, TTF_Font*> fonts_;
    std::map<const Text*, Cached> labels_;
};

} // namespace engine::sdl2
