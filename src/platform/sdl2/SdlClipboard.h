// The desktop clipboard through SDL (needs SDL's video subsystem, which the window brings up).
#pragma once

#include "engine/services/Clipboard.h"

namespace engine::sdl2 {

class SdlClipboard final : public Clipboard {
public:
    void SetText(std::string_view text) override;
    std::string GetText() const override;
};

} // namespace engine::sdl2
