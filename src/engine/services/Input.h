// Pointer input as the game reads it during a frame: touches with phase, position and finger id, and
// the primary mouse button. Positions are screen pixels, origin at the lower left, y up.
// A press and a release of the same pointer in one poll are spread over two frames, so that every
// press is seen as "began" or "down" in some frame.
#pragma once

#include "engine/core/Vector.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

enum class PointerEventKind { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp };

// What a backend reports.
struct PointerEvent {
    PointerEventKind kind;
    Vec2 position;
    int fingerId = 0; // touches only
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    std::size_t TouchCount() const { return touches_.size(); }
    const Touch& GetTouch(std::size_t index) const { return touches_[index]; }
    bool GetMouseButtonDown() const { return mouseDown_; }
    bool GetMouseButton() const { return mouseHeld_; }
    bool GetMouseButtonUp() const { return mouseUp_; }
    Vec2 MousePosition() const { return mousePosition_; }

    // The input phase of a frame: last frame's ended touches go, this frame's events come in.
    void BeginFrame(std::span<const PointerEvent> events);

private:
    // Applies one event, or keeps it for the next frame when it would undo a press of this frame.
    void Apply(const PointerEvent& event);
    Touch* FindTouch(int fingerId);

    std::vector<Touch> touches_;
    std::vector<PointerEvent> deferred_;
    std::vector<PointerEvent> carried_;
    Vec2 mousePosition_;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
};

} // namespace engine
