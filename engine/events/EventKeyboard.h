// A key pressed or released. Each physical press gives one pressed and one
// released event; a key held down also repeats at the desktop's rate, as
// pressed events marked as repeats, which only listeners that ask for them
// receive (see EventListenerKeyboard).
#pragma once

#include "engine/events/Event.h"

namespace engine {

// Keys of the main keyboard; digits are the top row, not the keypad.
enum class KeyCode {
    KEY_NONE,
    KEY_ESCAPE,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_ENTER,
    KEY_SPACE,
    KEY_SHIFT,
    KEY_CTRL,
    KEY_ALT,
    KEY_INSERT,
    KEY_DELETE,
    KEY_HOME,
    KEY_END,
    KEY_PG_UP,
    KEY_PG_DOWN,
    KEY_LEFT_ARROW,
    KEY_RIGHT_ARROW,
    KEY_UP_ARROW,
    KEY_DOWN_ARROW,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    KEY_MINUS,
    KEY_EQUAL,
    KEY_COMMA,
    KEY_PERIOD,
    KEY_SLASH,
    KEY_SEMICOLON,
    KEY_APOSTROPHE,
    KEY_LEFT_BRACKET,
    KEY_RIGHT_BRACKET,
    KEY_BACK_SLASH,
    KEY_GRAVE,
    KEY_KP_ENTER,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode keyCode, bool isPressed, bool isRepeat = false)
        : Event(Type::KEYBOARD), keyCode_(keyCode), isPressed_(isPressed), isRepeat_(isRepeat) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return isPressed_; }
    // A pressed event that the desktop's auto-repeat sent for a held key.
    bool isRepeat() const { return isRepeat_; }

private:
    KeyCode keyCode_;
    bool isPressed_;
    bool isRepeat_;
};

}  // namespace engine
