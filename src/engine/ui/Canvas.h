// The root of a screen-space UI: a reference area (portrait 1080 x 1920 by default) scaled to fit the
// screen and centred in it (letterboxed). Lays out its elements in the layout phase and lists its
// graphics in drawing order, back to front.
#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class GridLayout;
class Text;

class Canvas final : public Cloneable<Canvas, LayoutRoot> {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};

    // Gives the object a rectangle when it has none, and joins the layout phase.
    void Awake() override;
    void Layout(Vec2 screenSize, const Backend& backend) override;
    // Pixels per reference unit after the last layout.
    float ScaleFactor() const { return scale_; }

    // visit(graphic, rect) for every graphic on a shown element, back to front (depth first).
    template <class F> void VisitGraphics(F&& visit) const {
        Owner().Visit(
            [&](const SceneObject& object) {
                const auto* rect = object.GetComponent<RectTransform>();
                for (std::size_t i = 0; rect && i < object.ComponentCount(); ++i) {
                    if (auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i))) {
                        visit(*graphic, *rect);
                    }
                }
            },
            false);
    }

private:
    // The layout's components of one object, found once and kept while the object keeps the same
    // components; its children's the same way. Ids never repeat, so a replaced object or component is seen.
    struct LayoutNode {
        ObjectId object;
        std::vector<ObjectId> components;
        RectTransform* rect = nullptr;
        Text* text = nullptr;
        const GridLayout* grid = nullptr;
        std::vector<LayoutNode> children;
    };

    static LayoutNode& Resolved(LayoutNode& node, const SceneObject& object);
    void LayoutChildren(const SceneObject& parent, LayoutNode& node, const Backend& backend);

    float scale_ = 1.0f;
    LayoutNode root_;
};

} // namespace engine
