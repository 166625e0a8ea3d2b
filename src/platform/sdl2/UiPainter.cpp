// Walking the canvases and drawing each graphic with SDL's renderer.
#include "platform/sdl2/UiPainter.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl2/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

constexpr float PRESSED_SCALE = 0.95f;
constexpr float PRESSED_BRIGHTNESS = 0.82f;
constexpr float HOVER_SCALE = 1.03f;
constexpr float DISABLED_ALPHA = 0.8f;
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
        images_.Draw(*image, target, scale, tint);
    } else if (const auto* label = dynamic_cast<const Text*>(&graphic)) {
        labels_.Draw(*label, target, scale, tint);
    }
}

} // namespace engine::sdl2
