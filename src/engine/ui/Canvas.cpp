// Canvas scaling and the recursive layout of rectangles, grids and automatic text sizes.
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Canvas::Awake() {
    if (!Owner().GetComponent<RectTransform>()) {
        Owner().AddComponent<RectTransform>();
    }
    GetEngine().RegisterLayoutRoot(*this);
}

void Canvas::Layout(Vec2 screenSize, const Backend& backend) {
    scale_ = std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    const Vec2 origin = (screenSize - referenceResolution * scale_) * 0.5f;
    auto& rect = *Owner().GetComponent<RectTransform>();
    rect.PlaceOnScreen(referenceResolution, origin, scale_);
    LayoutChildren(Owner(), rect, backend);
}

void Canvas::LayoutChildren(const SceneObject& parent, const RectTransform& area,
                            const Backend& backend) const {
    const GridLayout* grid = parent.GetComponent<GridLayout>();
    std::size_t arranged = 0;
    const auto laidOut = [](const SceneObject& child) {
        return child.ActiveSelf() && child.GetComponent<RectTransform>() != nullptr;
    };
    std::size_t count = 0;
    for (std::size_t i = 0; grid && i < parent.ChildCount(); ++i) {
        count += laidOut(parent.Child(i)) ? 1U : 0U;
    }
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const SceneObject& child = parent.Child(i);
        if (!laidOut(child)) {
            continue;
        }
        auto& rect = *child.GetComponent<RectTransform>();
        if (grid) {
            grid->Arrange(rect, arranged++, count, area);
        }
        rect.PlaceIn(area);
        if (auto* text = child.GetComponent<Text>()) {
            text->Fit(rect.LocalRect().Size(), backend);
        }
        LayoutChildren(child, rect, backend);
    }
}

} // namespace engine
