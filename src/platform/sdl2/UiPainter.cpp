// Walking the canvases and drawing each graphic with SDL's renderer.
#include "platform/sdl2/UiPainter.h"
#include "platform/sdl2/detail/ColorByte.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl2/NineSlice.h"
#include "platform/sdl2/TextLayout.h"
#include "platform/sdl2/TextRenderer.h"
#include "platform/sdl2/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

constexpr float PRESSED_SCALE = 0.95f;
constexpr float PRESSED_BRIGHTNESS = 0.82f;
constexpr float HOVER_SCALE = 1.03f;
constexpr float DISABLED_ALPHA = 0.8f;
// Light labels get a soft warm shadow so that they read on bright pictures.
constexpr float SHADOW_LUMINANCE = 0.75f;
constexpr float SHADOW_OFFSET = 0.06f; // of the font size
constexpr float SHADOW_ALPHA = 0.47f;

SDL_FRect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

PixelRect ScaledAbout(const PixelRect& rect, Vec2 center, float scale) {
    return {center.x + (rect.x - center.x) * scale, center.y + (rect.y - center.y) * scale, rect.w * scale,
            rect.h * scale};
}

const Button* ButtonAbove(const SceneObject& object) {
    for (const SceneObject* node = &object; node; node = node->Parent()) {
        if (const auto* button = node->GetComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

float VerticalOffset(VerticalAlignment alignment, float room) {
    switch (alignment) {
    case VerticalAlignment::Top:
        return 0.0f;
    case VerticalAlignment::Middle:
    case VerticalAlignment::Midline:
        return std::floor(room * 0.5f);
    case VerticalAlignment::Bottom:
        return room;
    }
    return 0.0f;
}

} // namespace

void UiPainter::Draw(Engine& engine, Vec2 screenSize, UiPass pass) {
    if (pass == UiPass::Overlay) {
        FindPointedButton(engine);
    }
    for (const Canvas* canvas : engine.GetScene().FindAll<Canvas>()) {
        const Letterbox box{canvas->referenceResolution, screenSize};
        const SDL_FRect area = ToSdl(box.Area());
        const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                            static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
        SDL_RenderSetClipRect(renderer_, &clip);
        canvas->VisitGraphics([&](const Graphic& graphic, const RectTransform& rect) {
            const auto* image = dynamic_cast<const Image*>(&graphic);
            const bool backdrop = image && image->backdrop;
            if (backdrop == (pass == UiPass::Backdrops)) {
                DrawGraphic(graphic, rect, screenSize.y);
            }
        });
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (pass == UiPass::Overlay) {
        text_.DropUnused();
    }
}

void UiPainter::FindPointedButton(Engine& engine) {
    pointed_ = nullptr;
    const Input& input = engine.GetInput();
    const bool touching = input.TouchCount() > 0;
    const Vec2 point = touching ? input.GetTouch(0).position : input.MousePosition();
    pointerHeld_ = touching || input.GetMouseButton();
    EventSystem* events = EventSystem::Current(engine);
    if (!events) {
        return;
    }
    const std::vector<Graphic*> hits = events->RaycastAll(point);
    if (!hits.empty()) {
        const Button* button = ButtonAbove(hits.front()->Owner());
        pointed_ = button && button->interactable ? button : nullptr;
    }
}

UiPainter::Look UiPainter::LookOf(const Graphic& graphic, const RectTransform*& buttonRect) const {
    Look look;
    const Button* button = ButtonAbove(graphic.Owner());
    buttonRect = button ? button->Owner().GetComponent<RectTransform>() : nullptr;
    if (!button) {
        return look;
    }
    const bool isTarget = button->targetGraphic.Get() == &graphic;
    if (!button->interactable) {
        look.alpha = DISABLED_ALPHA; // the game greys what it disables; the look only fades it
    } else if (button == pointed_ && pointerHeld_) {
        look.scale = PRESSED_SCALE;
        look.brightness = isTarget ? PRESSED_BRIGHTNESS : 1.0f;
    } else if (button == pointed_) {
        look.scale = HOVER_SCALE;
    }
    return look;
}

void UiPainter::DrawGraphic(const Graphic& graphic, const RectTransform& rect, float screenHeight) {
    const Rect screen = rect.ScreenRect();
    PixelRect target = ToPixelRect(screen.min, screen.max, screenHeight);
    const RectTransform* buttonRect = nullptr;
    const Look look = LookOf(graphic, buttonRect);
    if (buttonRect && look.scale != 1.0f) {
        const Rect pressed = buttonRect->ScreenRect();
        const Vec2 center = pressed.Center();
        target = ScaledAbout(target, {center.x, screenHeight - center.y}, look.scale);
    }
    Color tint = graphic.color;
    tint = {tint.r * look.brightness, tint.g * look.brightness, tint.b * look.brightness,
            tint.a * look.alpha};
    const float scale = rect.ScreenScale().y * look.scale;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        DrawImage(*image, target, scale, tint);
    } else if (const auto* label = dynamic_cast<const Text*>(&graphic)) {
        DrawLabel(*label, target, scale, tint);
    }
}

void UiPainter::DrawImage(const Image& image, const PixelRect& target, float scale, Color tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    if (!image.picture) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b),
                               ColorByte(tint.a));
        const SDL_FRect rect = ToSdl(target);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    // Whole pictures come shrunk to the pixels they cover; 9-sliced ones keep their borders' pixels.
    const LoadedPicture picture =
        image.border.IsEmpty() ? pictures_.Sized(*image.picture, static_cast<int>(std::lround(target.w)),
                                                 static_cast<int>(std::lround(target.h)))
                               : pictures_.Get(*image.picture);
    if (!picture.texture) {
        return;
    }
    SDL_SetTextureColorMod(picture.texture, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b));
    SDL_SetTextureAlphaMod(picture.texture, ColorByte(tint.a));
    const SlicePieces slices = NineSlice(picture.size, image.border, target, scale);
    for (std::size_t i = 0; i < slices.count; ++i) {
        const PixelRect& from = slices.pieces[i].source;
        const SDL_Rect source{static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(from.w),
                              static_cast<int>(from.h)};
        const SDL_FRect drawn = ToSdl(slices.pieces[i].target);
        SDL_RenderCopyF(renderer_, picture.texture, &source, &drawn);
    }
}

void UiPainter::DrawLabel(const Text& label, const PixelRect& target, float scale, Color tint) {
    const int pixelSize = static_cast<int>(std::lround(label.ResolvedFontSize() * scale));
    const LabelPicture picture = text_.Render(renderer_, label, pixelSize, target.w);
    if (!picture.texture || tint.a <= 0.0f) {
        return;
    }
    const float width = static_cast<float>(picture.width);
    const float height = static_cast<float>(picture.height);
    const SDL_FRect drawn{std::round(target.x + AlignOffset(label.horizontalAlignment, target.w - width)),
                          std::round(target.y + VerticalOffset(label.verticalAlignment, target.h - height)),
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
