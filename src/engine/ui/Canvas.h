// The root of a screen-space UI: a reference area (portrait 1080 x 1920 by default) scaled to fit the
// screen and centred in it (letterboxed). Lays out its elements in the layout phase, redoing only what
// changed since the last layout, and lists its shown graphics in drawing order, back to front.
#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class Button;
class Image;
class Text;

// A graphic on a shown element with what drawing and ray casting it need, found once.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    const Image* image = nullptr; // set when the graphic is an image
    const Text* text = nullptr;   // set when it is a label
    const RectTransform* rect = nullptr;
    Button* button = nullptr;                  // the button on its element or the nearest above it, if any
    const RectTransform* buttonRect = nullptr; // that button's rectangle
};

class Canvas final : public Cloneable<Canvas, LayoutRoot> {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};

    Canvas() = default;
    // A copy lays itself out afresh.
    Canvas(const Canvas& other) : Cloneable(other), referenceResolution(other.referenceResolution) {}

    // Gives the object a rectangle when it has none, and joins the layout phase.
    void Awake() override;
    void Layout(Vec2 screenSize, const Backend& backend) override;
    // Pixels per reference unit after the last layout.
    float ScaleFactor() const { return scale_; }
    // The graphics of the shown elements after the last layout, back to front (depth first).
    std::span<const CanvasGraphic> Graphics() const { return graphics_; }
    // Elements the last layout placed anew: 0 when no rectangle had changed since the one before.
    std::size_t PlacedByLastLayout() const { return placed_; }

private:
    // What an element's placement depends on, besides its parent's rectangle.
    struct PlacementInputs {
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 anchoredPosition;
        Vec2 sizeDelta;
        Vec2 scale;
    };
    // What a grid's arrangement of its children depends on, besides its own rectangle.
    struct GridInputs {
        Vec2 cellSize;
        Vec2 spacing;
        int columnCount = 0;
        ChildAlignment childAlignment = ChildAlignment::UpperLeft;
        std::size_t arranged = 0;
    };
    // The layout's components of one object, found once and kept while the object keeps the same
    // components, with the inputs of its last placement; its children's the same way. Ids never repeat,
    // so a replaced object or component is seen.
    struct LayoutNode {
        ObjectId object;
        std::vector<ObjectId> components;
        RectTransform* rect = nullptr;
        Text* text = nullptr;
        const GridLayout* grid = nullptr;
        Button* button = nullptr;
        std::vector<CanvasGraphic> graphics; // rect and button filled in when the drawing list is made
        bool placed = false;                 // shown and placed at the last layout
        PlacementInputs placedWith;
        GridInputs arrangedWith;
        std::vector<LayoutNode> children;
    };

    static PlacementInputs InputsOf(const RectTransform& rect);
    static bool SameInputs(const PlacementInputs& a, const PlacementInputs& b);
    // The node for `object`; `changed` is set when its components had to be found again.
    static LayoutNode& Resolved(LayoutNode& node, const SceneObject& object, bool& changed);
    void LayoutChildren(const SceneObject& parent, LayoutNode& node, bool areaMoved, const Backend& backend);
    // Whether the grid on `node` arranges its children again: it, its rectangle or the set of children
    // it arranges changed. `laidOut(i)` tells whether child i is shown with a rectangle.
    template <class LaidOut>
    bool GridChanged(const SceneObject& parent, LayoutNode& node, bool areaMoved, const LaidOut& laidOut);
    // Places the element again when its inputs or its parent's rectangle changed; true when it did.
    bool Place(LayoutNode& node, const RectTransform& area, bool areaMoved);
    void ListGraphics(LayoutNode& node, Button* above, const RectTransform* aboveRect);

    float scale_ = 1.0f;
    Vec2 screenSize_{-1.0f, -1.0f};
    Vec2 laidOutReference_;
    LayoutNode root_;
    bool listChanged_ = true; // the shown elements or their components changed: list the graphics again
    std::size_t placed_ = 0;
    std::vector<CanvasGraphic> graphics_;
};

} // namespace engine
