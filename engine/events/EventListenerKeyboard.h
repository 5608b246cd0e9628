// Key callbacks; like mouse listeners they cannot swallow. A held key's
// auto-repeats reach onKeyRepeated only, so that a listener which acts once
// per press (a restart, a menu) never sees them.
#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    std::function<void(KeyCode, Event*)> onKeyRepeated;

    void handle(EventKeyboard* event) const;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
