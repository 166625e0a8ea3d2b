// Rectangle layout arithmetic.
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

// Converts edge offsets to size and position, each setter leaving the opposite corner still, and
// resolves anchors into a local rectangle and a screen mapping. PlaceIn reads the parent's
// results, so a canvas's PlaceOnScreen comes first and parents go before their children.
void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - OffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + Vec2::Scale(change, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + Vec2::Scale(change, pivot);
}

Rect RectTransform::ScreenRect() const {
    return {screenOrigin_ + Vec2::Scale(localRect_.min, screenScale_),
            screenOrigin_ + Vec2::Scale(localRect_.max, screenScale_)};
}

void RectTransform::PlaceIn(const RectTransform& parent) {
    const Rect area = parent.localRect_;
    const Vec2 low = area.min + Vec2::Scale(anchorMin, area.Size());
    const Vec2 high = area.min + Vec2::Scale(anchorMax, area.Size());
    const Vec2 size = high - low + sizeDelta;
    const Vec2 pivotInParent = low + Vec2::Scale(high - low, pivot) + anchoredPosition;
    // The pivot is the local origin: size 100 x 50 with pivot (0.5, 0) spans (-50, 0) to (50, 50).
    localRect_ = {Vec2{} - Vec2::Scale(pivot, size), Vec2::Scale(Vec2{1, 1} - pivot, size)};
    const Vec3 scale = Owner().LocalScale();
    screenScale_ = Vec2::Scale(parent.screenScale_, {scale.x, scale.y});
    // Uses the parent's scale, since the pivot's position is in the parent's units; the element's
    // own scale then acts around its pivot.
    screenOrigin_ = parent.screenOrigin_ + Vec2::Scale(pivotInParent, parent.screenScale_);
}

void RectTransform::PlaceOnScreen(Vec2 referenceSize, Vec2 screenOrigin, float scale) {
    localRect_ = {{}, referenceSize};
    screenOrigin_ = screenOrigin;
    screenScale_ = {scale, scale};
}

} // namespace engine
