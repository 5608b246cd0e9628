/*
 * Creates keyboard listeners and sends each key event to at most one callback.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

void EventListenerKeyboard::handle(EventKeyboard* event) const {
    // Repeat is checked first: repeats are also pressed events, yet they never reach onKeyPressed.
    const auto& callback = event->isRepeat() ? onKeyRepeated : event->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(event->getKeyCode(), event);
}

}  // namespace engine
