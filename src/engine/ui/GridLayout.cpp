// Grid cell placement.
#include "engine/ui/GridLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// Turns the child's index into a cell and writes that cell into the child's anchors, size and
// position, which take effect at its next PlaceIn; `area` must be placed already, as its local
// rectangle is read.
void GridLayout::Arrange(RectTransform& child, std::size_t index, std::size_t count,
                         const RectTransform& area) const {
    const std::size_t columns = static_cast<std::size_t>(std::max(1, columnCount));
    // Rounds up: 5 children in 2 columns take (5 + 1) / 2 = 3 rows.
    const std::size_t rows = (count + columns - 1) / columns;
    const std::size_t row = index / columns;
    const std::size_t column = index % columns;
    const Vec2 step = cellSize + spacing;
    const Vec2 used{static_cast<float>(columns) * step.x - spacing.x,
                    static_cast<float>(rows) * step.y - spacing.y};
    const Rect rect = area.LocalRect();
    const auto alignment = static_cast<int>(childAlignment);
    // Relies on the enumerators' order: MiddleRight is 5, so 5 % 3 = 2 gives all the spare width
    // and 5 / 3 = 1 half the spare height.
    const Vec2 shift = Vec2::Scale(rect.Size() - used, {0.5f * static_cast<float>(alignment % 3),
                                                        0.5f * static_cast<float>(alignment / 3)});
    // Cell corner measured from the area's upper-left corner, y downwards.
    const Vec2 corner{shift.x + static_cast<float>(column) * step.x,
                      shift.y + static_cast<float>(row) * step.y};
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = cellSize;
    child.anchoredPosition = {corner.x + child.pivot.x * cellSize.x,
                              -corner.y - (1.0f - child.pivot.y) * cellSize.y};
}

} // namespace engine
