// Arranges the active children of a UI element in a grid of equal cells: a fixed number of columns,
// filled row by row from the upper left. The grid drives the children's anchors, size and position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <cstddef>

namespace engine {

class RectTransform;

// Where the block of cells sits inside the element when it does not fill it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class GridLayout final : public Cloneable<GridLayout> {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int columnCount = 2;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Layout: puts `child`, the index-th of `count` arranged children, into its cell of `area`.
    void Arrange(RectTransform& child, std::size_t index, std::size_t count, const RectTransform& area) const;
};

} // namespace engine
