// Turning backend pointer events into per-frame touch phases and mouse button edges.
#include "engine/services/Input.h"

#include <algorithm>

namespace engine {
namespace {

bool IsMouse(PointerEventKind kind) {
    return kind == PointerEventKind::MouseDown || kind == PointerEventKind::MouseMove ||
           kind == PointerEventKind::MouseUp;
}

bool IsKey(PointerEventKind kind) {
    return kind == PointerEventKind::KeyDown || kind == PointerEventKind::KeyUp;
}

// Whether two events come from the same source: the mouse, the wheel, one finger or one key.
bool SameSource(const PointerEvent& a, const PointerEvent& b) {
    if (a.kind == PointerEventKind::Wheel || b.kind == PointerEventKind::Wheel) {
        return a.kind == b.kind;
    }
    if (IsKey(a.kind) || IsKey(b.kind)) {
        return IsKey(a.kind) && IsKey(b.kind) && a.key == b.key;
    }
    const bool mouse = IsMouse(a.kind);
    return IsMouse(b.kind) == mouse && (mouse || a.fingerId == b.fingerId);
}

} // namespace

Touch* Input::FindTouch(int fingerId) {
    const auto found = std::find_if(touches_.begin(), touches_.end(), [fingerId](const Touch& touch) {
        return touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
               touch.phase != TouchPhase::Canceled;
    });
    return found == touches_.end() ? nullptr : &*found;
}

void Input::BeginFrame(std::span<const PointerEvent> events) {
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }
    mouseDown_ = false;
    mouseUp_ = false;
    wheel_ = 0.0f;
    keysDown_.reset();
    keysUp_.reset();
    carried_.swap(deferred_);
    deferred_.clear();
    for (const PointerEvent& event : carried_) {
        Apply(event);
    }
    carried_.clear();
    for (const PointerEvent& event : events) {
        Apply(event);
    }
}

bool Input::ApplyKey(const PointerEvent& event) {
    const std::size_t index = KeyIndex(event.key);
    if (event.kind == PointerEventKind::KeyDown) {
        // A repeat of a held key is no new press; a press after a release this frame waits.
        if (keysUp_.test(index)) {
            return false;
        }
        keysDown_.set(index, !keysHeld_.test(index) || keysDown_.test(index));
        keysHeld_.set(index);
        return true;
    }
    // A key let go after another key's press in this frame was still held at that press (Shift+Tab,
    // Ctrl+Q in one poll): it comes up in the next frame.
    if (keysDown_.any()) {
        return false;
    }
    keysUp_.set(index, keysHeld_.test(index));
    keysHeld_.reset(index);
    return true;
}

void Input::Apply(const PointerEvent& event) {
    // Once one event of a source waits for the next frame, the later ones of this frame wait too.
    const bool sourceWaits =
        std::any_of(deferred_.begin(), deferred_.end(),
                    [&](const PointerEvent& waiting) { return SameSource(waiting, event); });
    if (sourceWaits || (IsKey(event.kind) && !ApplyKey(event))) {
        deferred_.push_back(event);
        return;
    }
    const bool isMouse = IsMouse(event.kind);
    Touch* touch = isMouse ? nullptr : FindTouch(event.fingerId);
    switch (event.kind) {
    case PointerEventKind::TouchDown:
        if (!touch) {
            touches_.push_back({event.fingerId, event.position, TouchPhase::Began});
        }
        break;
    case PointerEventKind::TouchMove:
        if (touch) {
            touch->position = event.position;
            touch->phase = touch->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved;
        }
        break;
    case PointerEventKind::TouchUp:
        if (touch && touch->phase == TouchPhase::Began) {
            deferred_.push_back(event);
        } else if (touch) {
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
        }
        break;
    case PointerEventKind::MouseDown:
        mousePosition_ = event.position;
        if (mouseUp_) {
            deferred_.push_back(event);
        } else if (!mouseHeld_) {
            mouseHeld_ = true;
            mouseDown_ = true;
        }
        break;
    case PointerEventKind::MouseMove:
        mousePosition_ = event.position;
        break;
    case PointerEventKind::MouseUp:
        if (mouseDown_) {
            deferred_.push_back(event);
        } else if (mouseHeld_) {
            mousePosition_ = event.position;
            mouseHeld_ = false;
            mouseUp_ = true;
        }
        break;
    case PointerEventKind::Wheel:
        mousePosition_ = event.position;
        wheel_ += event.wheel;
        break;
    case PointerEventKind::KeyDown:
    case PointerEventKind::KeyUp:
        break; // applied above
    }
}

} // namespace engine
