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
#include "platform/sdl2/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// Turns the shown canvases into a plan for the frame, then draws from it in passes. Planning finds
// the button under the pointer, works out a rectangle, tint and scale for each graphic, and walks
// every canvas from front to back to mark what an opaque picture hides. Drawing goes through the
// same list forwards and skips graphics that are hidden or belong to the other pass. The backdrop
// pass plans afresh; CoversScreen and the overlay pass reuse a plan whose frame number still
// matches.
constexpr float PRESSED_SCALE = 0.95f;
constexpr float PRESSED_BRIGHTNESS = 0.82f;
constexpr float HOVER_SCALE = 1.03f;
constexpr float DISABLED_ALPHA = 0.8f;
SDL_FRect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

// Position and size scale together, so the centre stays put: with centre 100 and scale 0.95, a
// rectangle from 80 to 120 becomes 81 to 119.
PixelRect ScaledAbout(const PixelRect& rect, Vec2 center, float scale) {
    return {center.x + (rect.x - center.x) * scale, center.y + (rect.y - center.y) * scale, rect.w * scale,
            rect.h * scale};
}

// Whether `outer` contains `inner`, given how far inside its edges must lie.
bool Contains(const PixelRect& outer, const PixelRect& inner, float margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
           inner.x + inner.w <= outer.x + outer.w - margin && inner.y + inner.h <= outer.y + outer.h - margin;
}

PixelRect PixelsOf(const SDL_Rect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
            static_cast<float>(rect.h)};
}

// Inside a cover by more than the pixel that rounding its edges may leave uncovered.
constexpr float COVER_MARGIN = 1.0f;

} // namespace

void UiPainter::Draw(Engine& engine, Vec2 screenSize, UiPass pass) {
    if (pass == UiPass::Backdrops || !planned_ || plannedFrame_ != engine.Time().frame) {
        Plan(engine, screenSize);
    }
    for (const PlannedCanvas& canvas : canvases_) {
        SDL_RenderSetClipRect(renderer_, &canvas.clip);
        for (std::size_t i = canvas.first; i < canvas.first + canvas.count; ++i) {
            const Planned& graphic = graphics_[i];
            // Each graphic belongs to exactly one pass, so the two passes together draw every
            // visible one once, in list order within a pass.
            if (!graphic.hidden && graphic.backdrop == (pass == UiPass::Backdrops)) {
                DrawPlanned(graphic);
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // Labels are never backdrops, so once the overlay pass ends every visible label of the frame
    // has been drawn and what is left over can go.
    if (pass == UiPass::Overlay) {
        text_.DropUnused();
    }
}

bool UiPainter::CoversScreen(Engine& engine, Vec2 screenSize) {
    if (!planned_ || plannedFrame_ != engine.Time().frame) {
        Plan(engine, screenSize);
    }
    return coversScreen_;
}

void UiPainter::Plan(Engine& engine, Vec2 screenSize) {
    // Must come before the canvases are planned: LookOf compares each button with the pointed one
    // found here.
    FindPointedButton(engine);
    graphics_.clear();
    canvases_.clear();
    coversScreen_ = false;
    for (LayoutRoot* root : engine.ShownLayoutRoots()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(root)) {
            PlanCanvas(*canvas, screenSize);
        }
    }
    planned_ = true;
    plannedFrame_ = engine.Time().frame;
}

void UiPainter::PlanCanvas(const Canvas& canvas, Vec2 screenSize) {
    const Letterbox box{canvas.referenceResolution, screenSize};
    const SDL_FRect area = ToSdl(box.Area());
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    // Taken before the loop adds anything, so `first` is the index of this canvas's first graphic.
    // Indices stay valid when the vector grows, pointers would not.
    const PlannedCanvas planned{clip, graphics_.size(), canvas.Graphics().size()};
    for (const CanvasGraphic& shown : canvas.Graphics()) {
        const Rect screen = shown.rect->ScreenRect();
        PixelRect target = ToPixelRect(screen.min, screen.max, screenSize.y);
        const Look look = LookOf(shown);
        if (shown.buttonRect && look.scale != 1.0f) {
            const Vec2 center = shown.buttonRect->ScreenRect().Center();
            // Scaling about the button's centre, not the graphic's own, keeps a button's picture
            // and label together. Screen y runs upwards and pixel y downwards: at height 1080, a
            // centre at 200 becomes 880.
            target = ScaledAbout(target, {center.x, screenSize.y - center.y}, look.scale);
        }
        const Color color = shown.graphic->color;
        const Color tint{color.r * look.brightness, color.g * look.brightness, color.b * look.brightness,
                         color.a * look.alpha};
        const bool backdrop = shown.image && shown.image->backdrop;
        // Keeps the address of the canvas's own entry, so the canvas's list must stay unchanged
        // until the last pass using this plan is drawn. `hidden` is settled afterwards by
        // HideCovered.
        graphics_.push_back(
            {&shown, target, tint, shown.rect->ScreenScale().y * look.scale, backdrop, false});
    }
    canvases_.push_back(planned);
    HideCovered(planned, screenSize);
}

void UiPainter::HideCovered(const PlannedCanvas& canvas, Vec2 screenSize) {
    // Back to front of the drawing order: the overlay pass last to first, then the backdrop pass.
    const PixelRect clip = PixelsOf(canvas.clip);
    const bool clipFillsScreen = clip.x <= 0.0f && clip.y <= 0.0f && clip.x + clip.w >= screenSize.x &&
                                 clip.y + clip.h >= screenSize.y;
    bool allCovered = false;
    covers_.clear();
    for (const bool backdrops : {false, true}) {
        // The test reads `i` before lowering it, so the unsigned index never wraps inside the
        // body: first 0 and count 3 visit 2, 1, 0.
        for (std::size_t i = canvas.first + canvas.count; i-- > canvas.first;) {
            Planned& graphic = graphics_[i];
            if (graphic.backdrop != backdrops) {
                continue;
            }
            // Labels may spill out of their rectangles, so only a cover of the whole canvas hides them.
            graphic.hidden =
                allCovered || (graphic.shown->image &&
                               std::any_of(covers_.begin(), covers_.end(), [&](const PixelRect& cover) {
                                   return Contains(cover, graphic.target, COVER_MARGIN);
                               }));
            // A hidden picture need not become a cover: it already lies inside one, and whatever
            // it would hide lies inside that one too.
            if (graphic.hidden || !IsOpaqueCover(graphic)) {
                continue;
            }
            if (Contains(graphic.target, clip, 0.0f)) {
                allCovered = true;
                // Only the overlay pass counts, because backdrops lie behind the 3D world, and a
                // letterboxed canvas leaves bars where the world would still show.
                coversScreen_ = coversScreen_ || (!backdrops && clipFillsScreen);
            } else {
                // Covers are tested one at a time: two pictures side by side do not hide what lies
                // across their seam.
                covers_.push_back(graphic.target);
            }
        }
    }
}

bool UiPainter::IsOpaqueCover(const Planned& graphic) const {
    const Image* image = graphic.shown->image;
    // A 9-sliced picture's corners are drawn at their own size: only a whole picture is known to fill.
    if (!image || !image->border.IsEmpty() || graphic.tint.a < 1.0f) {
        return false;
    }
    // Without a picture the image is a plain rectangle, so its tint alone decides. The picture is
    // asked about last, as the first question may have to decode a file.
    return !image->picture || pictures_.IsOpaque(*image->picture);
}

void UiPainter::FindPointedButton(Engine& engine) {
    pointed_ = nullptr;
    const Input& input = engine.GetInput();
    const bool touching = input.TouchCount() > 0;
    // The first touch takes precedence over the mouse, and a touch counts as held without any
    // button.
    const Vec2 point = touching ? input.GetTouch(0).position : input.MousePosition();
    pointerHeld_ = touching || input.GetMouseButton();
    EventSystem* events = EventSystem::Current(engine);
    const CanvasGraphic* topmost = events ? events->RaycastTopmost(point) : nullptr;
    // Only the topmost graphic counts: one that belongs to no button blocks the button beneath it.
    const Button* button = topmost ? topmost->button : nullptr;
    pointed_ = button && button->interactable ? button : nullptr;
}

UiPainter::Look UiPainter::LookOf(const CanvasGraphic& shown) const {
    Look look;
    const Button* button = shown.button;
    if (!button) {
        return look;
    }
    const bool isTarget = button->targetGraphic.Get() == shown.graphic;
    if (!button->interactable) {
        look.alpha = DISABLED_ALPHA; // the game greys what it disables; the look only fades it
    } else if (button == pointed_ && pointerHeld_) {
        look.scale = PRESSED_SCALE;
        // All graphics of a pressed button shrink, but only its target graphic darkens, so the
        // label keeps its colour.
        look.brightness = isTarget ? PRESSED_BRIGHTNESS : 1.0f;
    } else if (button == pointed_) {
        look.scale = HOVER_SCALE;
    }
    return look;
}

void UiPainter::DrawPlanned(const Planned& graphic) {
    if (const Image* image = graphic.shown->image) {
        images_.Draw(*image, graphic.target, graphic.scale, graphic.tint);
    } else if (const Text* label = graphic.shown->text) {
        labels_.Draw(*label, graphic.target, graphic.scale, graphic.tint);
    }
}

} // namespace engine::sdl2
