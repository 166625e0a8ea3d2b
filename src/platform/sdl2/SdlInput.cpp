// Mouse, wheel, finger and key events translated for the engine.
#include "platform/sdl2/SdlInput.h"

#include <SDL.h>

#include <cstdint>

namespace engine::sdl2 {
namespace {

// Turns one SDL event into at most one engine event and keeps no state between calls.
// TranslateEvent picks a helper by the event's type and passes the kind along, so a press and its
// release go through the same filter. The helpers drop what the engine should not see by returning
// an empty optional, and convert positions through the ScreenMapping they are given. Keys pass
// through a table that folds left and right modifiers, and keypad and main-row digits, onto one
// engine key.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_1:
    case SDLK_KP_1:
        return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
        return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
        return Key::Digit3;
    case SDLK_4:
    case SDLK_KP_4:
        return Key::Digit4;
    case SDLK_5:
    case SDLK_KP_5:
        return Key::Digit5;
    case SDLK_6:
    case SDLK_KP_6:
        return Key::Digit6;
    case SDLK_F5:
        return Key::F5;
    case SDLK_F6:
        return Key::F6;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    case SDLK_q:
        return Key::Q;
    case SDLK_h:
        return Key::H;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_F11:
        return Key::F11;
    default:
        return Key::Unknown;
    }
}

std::optional<PointerEvent> Mouse(const SDL_MouseButtonEvent& button, PointerEventKind kind,
                                  const ScreenMapping& mapping) {
    // Filtering releases exactly like presses means a dropped press leaves no stray MouseUp
    // behind.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
    }
    return PointerEvent{kind,
                        mapping.WindowToScreen({static_cast<float>(button.x), static_cast<float>(button.y)})};
}

// SDL gives finger positions as fractions of the window, not as window points, hence
// NormalizedToScreen here and WindowToScreen for the mouse.
std::optional<PointerEvent> Finger(const SDL_TouchFingerEvent& finger, PointerEventKind kind,
                                   const ScreenMapping& mapping) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return std::nullopt;
    }
    // Finger ids are 64-bit; the engine's are ints. Only distinctness within one touch matters.
    // Finger ids are only unique per touch device: fold the device in, so that two screens' fingers stay
    // apart.
    const std::uint64_t device = static_cast<std::uint64_t>(finger.touchId);
    const std::uint64_t fingerOnDevice = static_cast<std::uint64_t>(finger.fingerId);
    // The same device and finger give the same id on every event, which ties a finger's down, move
    // and up together. The unsigned product wraps harmlessly, and the mask keeps 31 bits so the id
    // is never negative. Device 0 with finger 5 gives 5; device 1 with finger 5 gives 0x7F4A7C10.
    const int id = static_cast<int>((fingerOnDevice ^ (device * 0x9E3779B97F4A7C15ULL)) & 0x7FFFFFFF);
    return PointerEvent{kind, mapping.NormalizedToScreen({finger.x, finger.y}), id};
}

std::optional<PointerEvent> Wheel(const SDL_MouseWheelEvent& wheel, const ScreenMapping& mapping) {
    if (wheel.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
    }
    // With flipped ("natural") scrolling SDL reports the opposite sign, so it is turned back: a
    // flipped -1.5 becomes 1.5. The precise value keeps the fractions of a notch that touchpads
    // and fine wheels send.
    const float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    PointerEvent event{PointerEventKind::Wheel, mapping.WindowToScreen({static_cast<float>(wheel.mouseX),
                                                                        static_cast<float>(wheel.mouseY)})};
    event.wheel = notches;
    return event;
}

std::optional<PointerEvent> KeyEvent(const SDL_KeyboardEvent& key, PointerEventKind kind) {
    // The symbol follows the keyboard layout, not the key's physical place, so Key::Q is wherever
    // the layout puts the letter q.
    const Key mapped = KeyOf(key.keysym.sym);
    // Auto-repeat is dropped, so holding a key down yields a single KeyDown.
    if (key.repeat != 0 || mapped == Key::Unknown) {
        return std::nullopt;
    }
    return PointerEvent{kind, {}, 0, mapped};
}

} // namespace

// The event's type decides which member of the SDL_Event union is valid, so each case must read
// only the member that belongs to it.
std::optional<PointerEvent> TranslateEvent(const SDL_Event& event, const ScreenMapping& mapping) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        return Mouse(event.button, PointerEventKind::MouseDown, mapping);
    case SDL_MOUSEBUTTONUP:
        return Mouse(event.button, PointerEventKind::MouseUp, mapping);
    case SDL_MOUSEMOTION:
        // Without this check a dragged finger would arrive both as TouchMove and as MouseMove.
        // Moves are passed on whether or not a button is held.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return PointerEvent{
            PointerEventKind::MouseMove,
            mapping.WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)})};
    case SDL_MOUSEWHEEL:
        return Wheel(event.wheel, mapping);
    case SDL_FINGERDOWN:
        return Finger(event.tfinger, PointerEventKind::TouchDown, mapping);
    case SDL_FINGERMOTION:
        return Finger(event.tfinger, PointerEventKind::TouchMove, mapping);
    case SDL_FINGERUP:
        return Finger(event.tfinger, PointerEventKind::TouchUp, mapping);
    case SDL_KEYDOWN:
        return KeyEvent(event.key, PointerEventKind::KeyDown);
    case SDL_KEYUP:
        return KeyEvent(event.key, PointerEventKind::KeyUp);
    // Window events end here without a result; PollInput still counts them as events.
    default:
        return std::nullopt;
    }
}

} // namespace engine::sdl2
