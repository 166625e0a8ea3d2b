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
    Resolved(root_, Owner()).rect->PlaceOnScreen(referenceResolution, origin, scale_);
    LayoutChildren(Owner(), root_, backend);
}

Canvas::LayoutNode& Canvas::Resolved(LayoutNode& node, const SceneObject& object) {
    const auto same = [&] {
        if (node.object != object.Id() || node.components.size() != object.ComponentCount()) {
            return false;
        }
        for (std::size_t i = 0; i < node.components.size(); ++i) {
            if (node.components[i] != object.ComponentAt(i).Id()) {
                return false;
            }
        }
        return true;
    };
    if (!same()) {
        node.object = object.Id();
        node.components.clear();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            node.components.push_back(object.ComponentAt(i).Id());
        }
        node.rect = object.GetComponent<RectTransform>();
        node.text = object.GetComponent<Text>();
        node.grid = object.GetComponent<GridLayout>();
    }
    return node;
}

void Canvas::LayoutChildren(const SceneObject& parent, LayoutNode& node, const Backend& backend) {
    node.children.resize(parent.ChildCount());
    const auto laidOut = [&](std::size_t i) {
        return parent.Child(i).ActiveSelf() && Resolved(node.children[i], parent.Child(i)).rect != nullptr;
    };
    std::size_t count = 0;
    for (std::size_t i = 0; node.grid && i < parent.ChildCount(); ++i) {
        count += laidOut(i) ? 1U : 0U;
    }
    const RectTransform& area = *node.rect;
    std::size_t arranged = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (!laidOut(i)) {
            continue;
        }
        LayoutNode& childNode = node.children[i];
        if (node.grid) {
            node.grid->Arrange(*childNode.rect, arranged++, count, area);
        }
        childNode.rect->PlaceIn(area);
        if (childNode.text) {
            childNode.text->Fit(childNode.rect->LocalRect().Size(), backend);
        }
        LayoutChildren(parent.Child(i), childNode, backend);
    }
}

} // namespace engine
