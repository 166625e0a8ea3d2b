// Input as the game reads it during a frame: touches with phase, position and finger id, the primary
// mouse button, and the keys a desktop player uses. Positions are screen pixels, origin at the lower
// left, y up. The mouse wheel's notches add up over a frame.
// A press and a release of the same pointer in one poll are spread over two frames, so that every
// press is seen as "began" or "down" in some frame; a key released after another key's press in the
// same frame stays held through that frame, so that a chord reads as one.
#pragma once

#include "engine/core/Vector.h"

#include <bitset>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

enum class PointerEventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    Wheel
};

// The keys the game reacts to; the backend reports others as Unknown or not at all.
enum class Key {
    Unknown,
    Space,
    Enter,
    Escape,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    F5,
    F6,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Shift,   // either shift key
    Control, // either control key
    Q,
    H, // the hint
    // Scrolling a long page, and full screen.
    PageUp,
    PageDown,
    F11,
    Count
};

// What a backend reports.
struct PointerEvent {
    PointerEventKind kind;
    Vec2 position;
    int fingerId = 0;       // touches only
    Key key = Key::Unknown; // keys only
    float wheel = 0.0f;     // wheel only: notches, positive away from the player (scrolls up)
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
    // The wheel notches turned this frame, positive away from the player.
    float WheelDelta() const { return wheel_; }
    // Keys: went down this frame, is held, came up this frame.
    bool GetKeyDown(Key key) const { return keysDown_.test(KeyIndex(key)); }
    bool GetKey(Key key) const { return keysHeld_.test(KeyIndex(key)); }
    bool GetKeyUp(Key key) const { return keysUp_.test(KeyIndex(key)); }

    // The input phase of a frame: last frame's ended touches go, this frame's events come in.
    void BeginFrame(std::span<const PointerEvent> events);

private:
    // Applies one event, or keeps it for the next frame when it would undo a press of this frame.
    void Apply(const PointerEvent& event);
    Touch* FindTouch(int fingerId);
    // Applies a key event; false when it must wait for the next frame.
    bool ApplyKey(const PointerEvent& event);
    static std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

    std::vector<Touch> touches_;
    std::vector<PointerEvent> deferred_;
    std::vector<PointerEvent> carried_;
    Vec2 mousePosition_;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    float wheel_ = 0.0f;
    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);
    std::bitset<KEY_COUNT> keysDown_;
    std::bitset<KEY_COUNT> keysHeld_;
    std::bitset<KEY_COUNT> keysUp_;
};

} // namespace engine
