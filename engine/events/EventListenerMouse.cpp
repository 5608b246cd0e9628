/*
 * Creates mouse listeners and, for each event, calls the one callback that matches its kind; an
 * unset callback leaves the event unhandled here.
 */
#include "engine/events/EventListenerMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create() { return createAutoreleased<EventListenerMouse>(); }

void EventListenerMouse::handle(EventMouse* event) const {
    switch (event->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN:
            if (onMouseDown) onMouseDown(event);
            break;
        case EventMouse::MouseEventType::MOUSE_UP:
            if (onMouseUp) onMouseUp(event);
            break;
        case EventMouse::MouseEventType::MOUSE_MOVE:
            if (onMouseMove) onMouseMove(event);
            break;
        case EventMouse::MouseEventType::MOUSE_SCROLL:
            if (onMouseScroll) onMouseScroll(event);
            break;
        // MOUSE_NONE has no callback, and listing it keeps the switch covering every kind.
        case EventMouse::MouseEventType::MOUSE_NONE: break;
    }
}

}  // namespace engine
