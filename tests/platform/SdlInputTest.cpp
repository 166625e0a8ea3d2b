// SDL events to engine events: coordinates, one press never counted twice, key repeats ignored.
#include "platform/sdl2/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

namespace engine::sdl2 {
namespace {

// Fills in SDL events by hand and passes them with one fixed mapping to TranslateEvent, so no
// window or event queue takes part. A result that tests false means the event was dropped;
// otherwise its fields are compared with the expected ones. The mapping has two drawable pixels to
// a window point on both axes, so mixing up points and pixels shows as a factor of two.
const ScreenMapping MAPPING{{540, 960}, {1080, 1920}};

// `x` and `y` are window points from the top left. The button is the left one; a test that needs
// another overwrites it afterwards.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in points.
// The finger id is fixed, so only `touch` can tell two fingers apart.
SDL_Event FingerEvent(Uint32 type, SDL_TouchID touch, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// `repeat` is 0 for the first press and non-zero for the ones SDL sends while the key stays down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

TEST(SdlInput, MouseAndFingersArriveInScreenPixelsFromTheLowerLeft) {
    const auto click = TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 135, 240), MAPPING);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->kind, PointerEventKind::MouseDown);
    // 135 and 240 points double to 270 and 480 pixels; flipping y gives 1920 - 480 = 1440.
    EXPECT_EQ(click->position, (Vec2{270, 1440}));
    const auto finger = TranslateEvent(FingerEvent(SDL_FINGERUP, 3, 0.5f, 0.75f), MAPPING);
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->kind, PointerEventKind::TouchUp);
    // Half of 1080 is 540; three quarters down 1920 is 1440, which leaves 480 above the bottom.
    EXPECT_EQ(finger->position, (Vec2{540, 480}));
}

TEST(SdlInput, AFingerKeepsItsIdAndFingersOfTwoDevicesStayApart) {
    const auto down = TranslateEvent(FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f), MAPPING);
    const auto up = TranslateEvent(FingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f), MAPPING);
    const auto otherDevice = TranslateEvent(FingerEvent(SDL_FINGERDOWN, 4, 0.5f, 0.5f), MAPPING);
    ASSERT_TRUE(down && up && otherDevice);
    // The release must carry the id of its press, or the two could not be matched.
    EXPECT_EQ(down->fingerId, up->fingerId);
    EXPECT_NE(down->fingerId, otherDevice->fingerId) << "both are finger 7, on different touch devices";
    EXPECT_GE(down->fingerId, 0);
}

TEST(SdlInput, PressesSdlMadeUpFromTheOtherPointerAreDropped) {
    // SDL marks a mouse event made from a touch with SDL_TOUCH_MOUSEID, and a touch made from the
    // mouse with SDL_MOUSE_TOUCHID. Letting either through would report one press twice.
    EXPECT_FALSE(TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10), MAPPING));
    EXPECT_FALSE(TranslateEvent(FingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.1f, 0.1f), MAPPING));
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10);
    // The device stays an ordinary mouse, so the button alone causes the drop.
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(TranslateEvent(right, MAPPING));
}

TEST(SdlInput, TheWheelArrivesAsNotchesAwayFromThePlayerAtTheMouse) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // Negative turns are towards the player.
    event.wheel.preciseY = -2.0f;
    event.wheel.mouseX = 100;
    event.wheel.mouseY = 0;
    const auto down = TranslateEvent(event, MAPPING);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, PointerEventKind::Wheel);
    EXPECT_FLOAT_EQ(down->wheel, -2.0f);
    EXPECT_FLOAT_EQ(down->position.x, 200.0f);
    // Window y 0 is the top edge, which is 1920 in screen pixels.
    EXPECT_FLOAT_EQ(down->position.y, 1920.0f);
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling: the same turn means the other way
    EXPECT_FLOAT_EQ(TranslateEvent(event, MAPPING)->wheel, 2.0f);
    event.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateEvent(event, MAPPING));
}

TEST(SdlInput, ThePageKeysAndF11ArriveOnce) {
    for (const auto& [code, key] :
         {std::pair{SDLK_UP, Key::Up}, std::pair{SDLK_DOWN, Key::Down}, std::pair{SDLK_PAGEUP, Key::PageUp},
          std::pair{SDLK_PAGEDOWN, Key::PageDown}, std::pair{SDLK_F11, Key::F11}}) {
        SCOPED_TRACE(code);
        const auto down = TranslateEvent(KeyEvent(SDL_KEYDOWN, code, 0), MAPPING);
        ASSERT_TRUE(down);
        EXPECT_EQ(down->key, key);
        EXPECT_FALSE(TranslateEvent(KeyEvent(SDL_KEYDOWN, code, 1), MAPPING)) << "a held key repeats";
    }
}

TEST(SdlInput, GameKeysArriveOnceOthersNot) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Several codes share one key: both Enters, both Shifts, both Controls, and digits from the
    // main row or the keypad.
    const Case cases[] = {{SDLK_SPACE, Key::Space},
                          {SDLK_RETURN, Key::Enter},
                          {SDLK_KP_ENTER, Key::Enter},
                          {SDLK_ESCAPE, Key::Escape},
                          {SDLK_1, Key::Digit1},
                          {SDLK_6, Key::Digit6},
                          {SDLK_KP_3, Key::Digit3},
                          {SDLK_F5, Key::F5},
                          {SDLK_TAB, Key::Tab},
                          {SDLK_LEFT, Key::Left},
                          {SDLK_RIGHT, Key::Right},
                          {SDLK_UP, Key::Up},
                          {SDLK_DOWN, Key::Down},
                          {SDLK_LSHIFT, Key::Shift},
                          {SDLK_RSHIFT, Key::Shift},
                          {SDLK_LCTRL, Key::Control},
                          {SDLK_RCTRL, Key::Control},
                          {SDLK_q, Key::Q},
                          {SDLK_h, Key::H}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto down = TranslateEvent(KeyEvent(SDL_KEYDOWN, c.code, 0), MAPPING);
        ASSERT_TRUE(down);
        EXPECT_EQ(down->kind, PointerEventKind::KeyDown);
        EXPECT_EQ(down->key, c.key);
        EXPECT_FALSE(TranslateEvent(KeyEvent(SDL_KEYDOWN, c.code, 1), MAPPING)) << "a held key repeats";
    }
    // This is a first press, so it is dropped for its key and not as a repeat.
    EXPECT_FALSE(TranslateEvent(KeyEvent(SDL_KEYDOWN, SDLK_7, 0), MAPPING));
}

} // namespace
} // namespace engine::sdl2
