// A UI picture tinted by its colour; with no picture it is a plain coloured rectangle. A slice border
// keeps the picture's edges at their size while its middle stretches (9-slice); a backdrop image is
// drawn before the 3D world, beneath the dice, while it still takes part in the UI ray cast.
#pragma once

#include "engine/services/Resources.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// Edge widths in picture pixels; all zero stretches the whole picture.
struct SliceBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsEmpty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    friend constexpr bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

class Image final : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Texture> picture;
    SliceBorder border;
    bool backdrop = false;
};

} // namespace engine
