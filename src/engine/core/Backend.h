// What a platform backend gives the engine: the frame clock, the screen, pointer events, drawing,
// the audio device, the clipboard, the data folder and text measurement. SDL2 and headless backends
// implement it; the engine includes no platform header.
#pragma once

#include "engine/core/Vector.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;
class Clipboard;
class Engine;
struct PointerEvent;

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds on a monotonic clock; the engine reads it once at the start of every frame.
    virtual double Now() = 0;
    // The drawable size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // Appends the pointer events that arrived since the last poll.
    virtual void PollInput(std::vector<PointerEvent>& events) = 0;
    // Draws the scene as it stands after layout.
    virtual void Draw(Engine& engine) = 0;
    virtual AudioDevice& Audio() = 0;
    virtual Clipboard& GetClipboard() = 0;
    // The folder for settings and logs (created by whoever writes there first).
    virtual std::filesystem::path DataFolder() const = 0;
    // The size of one line of plain text at a font size, in the same units as the size. Without real
    // font metrics it estimates: CJK and other wide characters one em wide, ASCII half an em.
    virtual Vec2 MeasureText(std::string_view text, float fontSize) const;
    // Fills the screen with the window, or gives it back its own size. A backend without a window has
    // nothing to change.
    virtual void SetFullScreen(bool /*fullScreen*/) {}
};

} // namespace engine
