// Turning backend pointer events into per-frame touch phases and mouse button edges.
#include "engine/services/Input.h"

#include <algorithm>

namespace engine {
namespace {

bool IsMouse(PointerEventKind kind) {
    return kind == PointerEventKind::MouseDown || kind == PointerEventKind::MouseMove ||
           kind == PointerEventKind::MouseUp;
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

void Input::Apply(const PointerEvent& event) {
    // Once one event of a pointer waits for the next frame, the later ones of this frame wait too.
    const bool isMouse = IsMouse(event.kind);
    const bool pointerWaits =
        std::any_of(deferred_.begin(), deferred_.end(), [&](const PointerEvent& waiting) {
            return IsMouse(waiting.kind) == isMouse && (isMouse || waiting.fingerId == event.fingerId);
        });
    if (pointerWaits) {
        deferred_.push_back(event);
        return;
    }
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
    }
}

} // namespace engine
