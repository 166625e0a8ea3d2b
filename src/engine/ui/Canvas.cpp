// Canvas scaling, the recursive layout of rectangles, grids and automatic text sizes (redone only where
// something changed), and the list of shown graphics.
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {
namespace {

// Bit for bit, so that a NaN read from a scene file equals itself and is not laid out every frame.
bool Same(float a, float b) {
    // 0.0 and -0.0 differ in their bits, so they count as a change, which costs one extra layout.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool Same(Vec2 a, Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}

} // namespace

// Whatever decides a rectangle's place besides its parent's area belongs in this list: Place skips
// a node whose inputs are unchanged, so a value left out could change without moving anything.
Canvas::PlacementInputs Canvas::InputsOf(const RectTransform& rect) {
    const Vec3 scale = rect.Owner().LocalScale();
    return {rect.anchorMin,        rect.anchorMax, rect.pivot,
            rect.anchoredPosition, rect.sizeDelta, {scale.x, scale.y}};
}

bool Canvas::SameInputs(const PlacementInputs& a, const PlacementInputs& b) {
    return Same(a.anchorMin, b.anchorMin) && Same(a.anchorMax, b.anchorMax) && Same(a.pivot, b.pivot) &&
           Same(a.anchoredPosition, b.anchoredPosition) && Same(a.sizeDelta, b.sizeDelta) &&
           Same(a.scale, b.scale);
}

void Canvas::Awake() {
    // Layout uses the root's rectangle without a check, so the object must have one before the
    // canvas is registered.
    if (!Owner().GetComponent<RectTransform>()) {
        Owner().AddComponent<RectTransform>();
    }
    GetEngine().RegisterLayoutRoot(*this);
}

void Canvas::Layout(Vec2 screenSize, const Backend& backend) {
    placed_ = 0;
    bool changed = false;
    LayoutNode& root = Resolved(root_, Owner(), changed);
    // Stays set until the list is rebuilt below, so a change found anywhere in the pass is kept.
    listChanged_ = listChanged_ || changed;
    const bool moved =
        changed || !Same(screenSize, screenSize_) || !Same(referenceResolution, laidOutReference_);
    if (moved) {
        // The smaller ratio makes the whole reference area fit, and the rest is split evenly: 1000
        // x 500 on a 1200 x 1000 screen gives min(1.2, 2) = 1.2, an area of 1200 x 600 and the
        // origin (0, 200).
        scale_ = std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
        const Vec2 origin = (screenSize - referenceResolution * scale_) * 0.5f;
        root.rect->PlaceOnScreen(referenceResolution, origin, scale_);
        screenSize_ = screenSize;
        laidOutReference_ = referenceResolution;
        ++placed_;
    }
    // Runs even when the root stayed put, since a change further down is found only by visiting
    // the children.
    LayoutChildren(Owner(), root, moved, backend);
    if (listChanged_) {
        graphics_.clear();
        Button* above = nullptr;
        const RectTransform* aboveRect = nullptr;
        // The canvas may itself sit inside a button: the nearest one above it takes the graphics
        // that have no nearer button.
        for (const SceneObject* object = Owner().Parent(); object && !above; object = object->Parent()) {
            if ((above = object->GetComponent<Button>())) {
                aboveRect = object->GetComponent<RectTransform>();
            }
        }
        ListGraphics(root, above, aboveRect);
        listChanged_ = false;
    }
}

// Keeps the component lookups and casts of one object until its id, or the ids or order of its
// components, differ. Sets `changed` on a refill but never clears it, so the caller starts it at
// false.
Canvas::LayoutNode& Canvas::Resolved(LayoutNode& node, const SceneObject& object, bool& changed) {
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
    if (same()) {
        return node;
    }
    changed = true;
    node.object = object.Id();
    node.components.clear();
    node.graphics.clear();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        node.components.push_back(component.Id());
        if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
            node.graphics.push_back(
                {graphic, dynamic_cast<const Image*>(graphic), dynamic_cast<const Text*>(graphic)});
        }
    }
    node.rect = object.GetComponent<RectTransform>();
    node.text = object.GetComponent<Text>();
    node.grid = object.GetComponent<GridLayout>();
    node.button = object.GetComponent<Button>();
    // placedWith may describe another object; without this, equal inputs would leave the new
    // rectangle unplaced.
    node.placed = false;
    return node;
}

void Canvas::LayoutChildren(const SceneObject& parent, LayoutNode& node, bool areaMoved,
                            const Backend& backend) {
    if (node.children.size() != parent.ChildCount()) {
        // Nodes pair with children by index. When B goes from A, B, C, node 1 meets C, and
        // Resolved refills it because the ids differ.
        node.children.resize(parent.ChildCount());
        listChanged_ = true;
    }
    const auto laidOut = [&](std::size_t i) {
        bool changed = false;
        const bool shown = parent.Child(i).ActiveSelf() &&
                           Resolved(node.children[i], parent.Child(i), changed).rect != nullptr;
        listChanged_ = listChanged_ || changed;
        return shown;
    };
    const bool arrange = node.grid && GridChanged(parent, node, areaMoved, laidOut);
    const RectTransform& area = *node.rect;
    std::size_t arranged = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        LayoutNode& child = node.children[i];
        if (!laidOut(i)) {
            // The list still holds the graphics of a child that was shown until now.
            listChanged_ = listChanged_ || child.placed;
            child.placed = false; // placed afresh when shown again
            continue;
        }
        // Also when something else moved a cell: the grid drives its children's rectangles.
        if (node.grid && (arrange || !child.placed || !SameInputs(InputsOf(*child.rect), child.placedWith))) {
            // `arranged` counts shown children only, so hidden ones leave no gap: of shown,
            // hidden, shown, the last gets index 1 of 2. It must come before Place, which reads
            // what the grid has set.
            node.grid->Arrange(*child.rect, arranged, node.arrangedWith.arranged, area);
        }
        ++arranged;
        // Asked before Place, which sets the flag.
        listChanged_ = listChanged_ || !child.placed;
        const bool moved = Place(child, area, areaMoved);
        if (child.text) {
            child.text->Fit(child.rect->LocalRect().Size(), backend); // measures only what changed
        }
        // A child that was just placed passes `moved` on as areaMoved, so its shown descendants
        // are placed again too, even with unchanged inputs.
        LayoutChildren(parent.Child(i), child, moved, backend);
    }
}

// Goes over all the children before the first is arranged, since Arrange needs the total of shown
// ones, which is left in arrangedWith.
template <class LaidOut>
bool Canvas::GridChanged(const SceneObject& parent, LayoutNode& node, bool areaMoved,
                         const LaidOut& laidOut) {
    const GridLayout& grid = *node.grid;
    GridInputs inputs{grid.cellSize, grid.spacing, grid.columnCount, grid.childAlignment, 0};
    bool shownOrHidden = false;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const bool shown = laidOut(i);
        inputs.arranged += shown ? 1U : 0U;
        // Catches what the total misses: one child hidden and another shown in the same pass
        // leaves the count as it was.
        shownOrHidden = shownOrHidden || shown != node.children[i].placed;
    }
    const GridInputs last = node.arrangedWith;
    node.arrangedWith = inputs;
    return areaMoved || shownOrHidden || !Same(inputs.cellSize, last.cellSize) ||
           !Same(inputs.spacing, last.spacing) || inputs.columnCount != last.columnCount ||
           inputs.childAlignment != last.childAlignment || inputs.arranged != last.arranged;
}

// Returns whether the rectangle was placed again, which decides whether the node's children must
// follow.
bool Canvas::Place(LayoutNode& node, const RectTransform& area, bool areaMoved) {
    const PlacementInputs inputs = InputsOf(*node.rect);
    if (node.placed && !areaMoved && SameInputs(inputs, node.placedWith)) {
        return false;
    }
    node.rect->PlaceIn(area);
    node.placedWith = inputs;
    node.placed = true;
    ++placed_;
    return true;
}

// Lists a node's graphics before those of its children, and siblings in child order. Each graphic
// gets the nearest button at or above it, together with the rectangle of that button's object.
void Canvas::ListGraphics(LayoutNode& node, Button* above, const RectTransform* aboveRect) {
    Button* button = node.button ? node.button : above;
    const RectTransform* buttonRect = node.button ? node.rect : aboveRect;
    for (CanvasGraphic& graphic : node.graphics) {
        graphic.rect = node.rect;
        graphic.button = button;
        graphic.buttonRect = buttonRect;
        graphics_.push_back(graphic);
    }
    for (LayoutNode& child : node.children) {
        // An inactive child's node is not resolved, so its pointers may be out of date;
        // LayoutChildren has cleared its flag.
        if (child.placed) {
            ListGraphics(child, button, buttonRect);
        }
    }
}

} // namespace engine
