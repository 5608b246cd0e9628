// Key callbacks; like mouse listeners they cannot swallow.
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

    void handle(EventKeyboard* event) const;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
