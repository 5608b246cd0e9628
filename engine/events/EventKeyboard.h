// A key pressed or released. Each physical press gives one pressed and one
// released event; a key held down also repeats at the desktop's rate, as
// pressed events marked as repeats, which only listeners that ask for them
// receive (see EventListenerKeyboard).
#pragma once

#include "engine/events/Event.h"
#include "engine/render/KeyCode.h"

namespace engine {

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
