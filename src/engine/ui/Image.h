// A UI picture tinted by its colour; with no picture it is a plain coloured rectangle.
#pragma once

#include "engine/services/Resources.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Image final : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Texture> picture;
};

} // namespace engine
