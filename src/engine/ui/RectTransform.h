// The rectangle of a UI element relative to its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of its own size), the pivot's offset from the anchors, and the size beyond the
// anchors' span. Units are the canvas's reference units; y grows upwards.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform final : public Cloneable<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // Edge offsets: the lower-left corner from the lower-left anchor, the upper-right from the upper-right.
    Vec2 OffsetMin() const { return anchoredPosition - Vec2::Scale(sizeDelta, pivot); }
    Vec2 OffsetMax() const { return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // Results of the last layout: the rectangle around the pivot in reference units, and on screen.
    Rect LocalRect() const { return localRect_; }
    Rect ScreenRect() const;
    Vec2 ScreenScale() const { return screenScale_; }

    // Layout: places this rectangle inside `parent`'s and records where it lands on screen.
    void PlaceIn(const RectTransform& parent);
    // Layout of a canvas: the whole reference area mapped onto the screen.
    void PlaceOnScreen(Vec2 referenceSize, Vec2 screenOrigin, float scale);

private:
    Rect localRect_;
    Vec2 screenOrigin_; // where the pivot lands, in pixels
    Vec2 screenScale_{1.0f, 1.0f};
};

} // namespace engine
