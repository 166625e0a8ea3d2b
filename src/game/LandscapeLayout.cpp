// Switching the board between its portrait placements and the landscape ones worked out from them.
#include "game/LandscapeLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

#include <algorithm>

namespace SixDiceGame {
namespace {

using engine::Rect;
using engine::Vec2;

// Where `point` of `from` lands in `to`; the two have the same shape.
Vec2 Mapped(Vec2 point, const Rect& from, const Rect& to) {
    return to.min + (point - from.min) * (to.Size().x / from.Size().x);
}

Rect Union(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// An element's size and the point its pivot sits on, in its parent's units, the parent being `area` big.
struct Placed {
    Vec2 pivotPoint;
    Vec2 size;
};

Placed PlacedIn(const engine::RectTransform& rect, Vec2 area) {
    const Vec2 low = Vec2::Scale(rect.anchorMin, area);
    const Vec2 high = Vec2::Scale(rect.anchorMax, area);
    return {low + Vec2::Scale(high - low, rect.pivot) + rect.anchoredPosition, high - low + rect.sizeDelta};
}

} // namespace

void LandscapeLayout::Update() {
    const Vec2 screen = GetEngine().ScreenSize();
    const bool wide = screen.x >= screen.y * MIN_ASPECT;
    if (wide && !landscape_) {
        ToLandscape();
    } else if (!wide && landscape_) {
        ToPortrait();
    }
}

engine::SceneObject* LandscapeLayout::Element(std::string_view path) const {
    engine::SceneObject* object = Owner().FindChild(path);
    return object && object->GetComponent<engine::RectTransform>() ? object : nullptr;
}

void LandscapeLayout::Save(engine::SceneObject& object) {
    const auto& rect = *object.GetComponent<engine::RectTransform>();
    saved_.emplace_back(Saved{&object, rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition,
                              rect.sizeDelta, object.LocalScale()});
}

Rect LandscapeLayout::PortraitBox(std::string_view path) const {
    const engine::SceneObject* object = Element(path);
    if (!object) {
        return {portraitReference_, {0.0f, 0.0f}}; // empty: the union ignores it
    }
    const auto& rect = *object->GetComponent<engine::RectTransform>();
    const Placed placed = PlacedIn(rect, portraitReference_);
    const engine::Vec3 scale = object->LocalScale();
    const Vec2 size = Vec2::Scale(placed.size, {scale.x, scale.y});
    return {placed.pivotPoint - Vec2::Scale(rect.pivot, size),
            placed.pivotPoint + Vec2::Scale(Vec2{1.0f, 1.0f} - rect.pivot, size)};
}

void LandscapeLayout::ToLandscape() {
    auto* canvas = Owner().GetComponent<engine::Canvas>();
    if (!canvas) {
        return;
    }
    portraitReference_ = canvas->referenceResolution;
    const Vec2 portrait = portraitReference_;
    constexpr Vec2 wide = LANDSCAPE_REFERENCE;

    // The sheet keeps the margin above it below it too; the rest of the board, below, holds the dice.
    Rect sheet{portrait, {0.0f, 0.0f}}; // empty: the first box replaces it
    for (const std::string_view path : SHEET) {
        sheet = Union(sheet, PortraitBox(path));
    }
    const float margin = std::max(0.0f, portrait.y - sheet.max.y);
    const float split = std::clamp(sheet.min.y - margin, 1.0f, portrait.y - 1.0f);
    const Rect sheetFrom{{0.0f, split}, portrait};
    const Rect diceFrom{{0.0f, 0.0f}, {portrait.x, split}};

    // The sheet fills the height on the left; the dice side, as large as fits, is centred in the rest.
    const float sheetScale = wide.y / sheetFrom.Size().y;
    const Rect sheetTo{{0.0f, 0.0f}, {portrait.x * sheetScale, wide.y}};
    const Rect side{{sheetTo.max.x, 0.0f}, wide};
    const float diceScale = std::min(side.Size().x / diceFrom.Size().x, side.Size().y / diceFrom.Size().y);
    const Vec2 corner = side.min + (side.Size() - diceFrom.Size() * diceScale) * 0.5f;
    const Rect diceTo{corner, corner + diceFrom.Size() * diceScale};

    for (const std::string_view path : SHEET) {
        Move(path, sheetFrom, sheetTo);
    }
    for (const std::string_view path : DICE_SIDE) {
        Move(path, diceFrom, diceTo);
    }
    // The dice keep their place among the buttons beside them: the camera's frame is the portrait board
    // moved as they are, drawn only on the right-hand side.
    if (engine::Camera* camera = engine::Camera::Main(GetEngine().GetScene())) {
        const Vec2 frameCorner = Mapped({0.0f, 0.0f}, diceFrom, diceTo);
        camera->placement = engine::CameraPlacement{
            wide, {frameCorner, Mapped(portrait, diceFrom, diceTo) - frameCorner}, {side.min, side.Size()}};
    }
    canvas->referenceResolution = wide;
    for (const std::string_view name : FULL_SCREEN) {
        if (engine::SceneObject* panel = Element(name)) {
            Letterbox(*panel);
        }
    }
    landscape_ = true;
}

void LandscapeLayout::Move(std::string_view path, const Rect& from, const Rect& to) {
    engine::SceneObject* object = Element(path);
    if (!object) {
        return;
    }
    auto& rect = *object->GetComponent<engine::RectTransform>();
    const Placed placed = PlacedIn(rect, portraitReference_);
    Save(*object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = Mapped(placed.pivotPoint, from, to);
    rect.sizeDelta = placed.size;
    object->SetLocalScale(object->LocalScale() * (to.Size().x / from.Size().x));
}

void LandscapeLayout::Letterbox(engine::SceneObject& panel) {
    auto& rect = *panel.GetComponent<engine::RectTransform>();
    Save(panel);
    const float scale = LANDSCAPE_REFERENCE.y / portraitReference_.y;
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = portraitReference_;
    panel.SetLocalScale(panel.LocalScale() * scale);

    const auto* image = panel.GetComponent<engine::Image>();
    if (!image) {
        return;
    }
    // Past the letterbox to the canvas's edges, in the panel's own units, a unit more against rounding.
    const float width = (LANDSCAPE_REFERENCE.x / scale - portraitReference_.x) * 0.5f + 1.0f;
    for (int side = 0; side < 2; ++side) {
        engine::SceneObject& bar = GetEngine().GetScene().CreateObject(BAR_NAMES[side], &panel);
        auto& barRect = bar.AddComponent<engine::RectTransform>();
        const float edge = static_cast<float>(side);
        barRect.anchorMin = {edge, 0.0f};
        barRect.anchorMax = {edge, 1.0f};
        barRect.pivot = {1.0f - edge, 0.5f};
        barRect.anchoredPosition = {};
        barRect.sizeDelta = {width, 0.0f};
        bar.AddComponent<engine::Image>().color = image->picture ? PICTURE_PANEL_BARS : image->color;
        bars_.emplace_back(&bar);
    }
}

void LandscapeLayout::ToPortrait() {
    for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
        engine::SceneObject* object = saved->object.Get();
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        rect->anchorMin = saved->anchorMin;
        rect->anchorMax = saved->anchorMax;
        rect->pivot = saved->pivot;
        rect->anchoredPosition = saved->anchoredPosition;
        rect->sizeDelta = saved->sizeDelta;
        object->SetLocalScale(saved->scale);
    }
    saved_.clear();
    for (const engine::Ref<engine::SceneObject>& bar : bars_) {
        if (bar) {
            bar->Destroy();
        }
    }
    bars_.clear();
    if (engine::Camera* camera = engine::Camera::Main(GetEngine().GetScene())) {
        camera->placement.reset();
    }
    if (auto* canvas = Owner().GetComponent<engine::Canvas>()) {
        canvas->referenceResolution = portraitReference_;
    }
    landscape_ = false;
}

} // namespace SixDiceGame
