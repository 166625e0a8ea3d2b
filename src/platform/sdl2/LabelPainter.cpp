// Drawing UI labels with SDL's renderer.
#include "platform/sdl2/LabelPainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "platform/sdl2/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// Light labels get a soft warm shadow so that they read on bright pictures.
constexpr float SHADOW_LUMINANCE = 0.75f;
constexpr float SHADOW_OFFSET = 0.06f; // of the font size
constexpr float SHADOW_ALPHA = 0.47f;

// Where the picture's top goes within a box `boxHeight` pixels high: a centred label puts the middle
// of its glyphs, not of its picture, at the box's middle.
float VerticalOffset(VerticalAlignment alignment, float boxHeight, const LabelPicture& picture) {
    switch (alignment) {
    case VerticalAlignment::Top:
        return 0.0f;
    case VerticalAlignment::Middle:
    case VerticalAlignment::Midline:
        return boxHeight * 0.5f - picture.glyphMiddle;
    case VerticalAlignment::Bottom:
        return boxHeight - static_cast<float>(picture.height);
    }
    return 0.0f;
}

} // namespace

void LabelPainter::Draw(const Text& label, const PixelRect& target, float scale, Color tint) {
    const int pixelSize = static_cast<int>(std::lround(label.ResolvedFontSize() * scale));
    const LabelPicture picture = text_.Render(renderer_, label, pixelSize, target.w);
    if (!picture.texture || tint.a <= 0.0f) {
        return;
    }
    const float width = static_cast<float>(picture.width);
    const float height = static_cast<float>(picture.height);
    const SDL_FRect drawn{std::round(target.x + AlignOffset(label.horizontalAlignment, target.w - width)),
                          std::round(target.y + VerticalOffset(label.verticalAlignment, target.h, picture)),
                          width, height};
    const float luminance = 0.3f * label.color.r + 0.59f * label.color.g + 0.11f * label.color.b;
    if (luminance > SHADOW_LUMINANCE) {
        const float offset = std::max(1.0f, std::round(static_cast<float>(pixelSize) * SHADOW_OFFSET));
        const SDL_FRect shadow{drawn.x, drawn.y + offset, width, height};
        SDL_SetTextureColorMod(picture.texture, 90, 40, 10);
        SDL_SetTextureAlphaMod(picture.texture, ColorByte(SHADOW_ALPHA * tint.a));
        SDL_RenderCopyF(renderer_, picture.texture, nullptr, &shadow);
    }
    // The runs carry their own colours: the tint's alpha fades the label, its colour stays.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, ColorByte(tint.a));
    SDL_RenderCopyF(renderer_, picture.texture, nullptr, &drawn);
}

} // namespace engine::sdl2
