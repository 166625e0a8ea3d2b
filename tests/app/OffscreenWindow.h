// The SDL drivers an in-process window test runs on: no display and no sound card needed.
#pragma once

#include <stdlib.h>

namespace testutil {

inline void UseOffscreenWindow() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace testutil
