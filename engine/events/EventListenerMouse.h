// Mouse callbacks. Mouse listeners cannot swallow: every listener gets every
// mouse event unless one calls stopPropagation().
#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/EventMouse.h"

namespace engine {

class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    bool init() { return true; }

    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseScroll;

    // Calls the callback that matches the event's kind.
    void handle(EventMouse* event) const;

    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

}  // namespace engine
