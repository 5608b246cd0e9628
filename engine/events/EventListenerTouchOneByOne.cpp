/*
 * Creates one-by-one touch listeners and keeps the touches each one has claimed, matched by
 * pointer identity, for the dispatcher to query and clear.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::claims(const Touch* touch) const {
    return std::any_of(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

void EventListenerTouchOneByOne::release(const Touch* touch) {
    // Removes every entry for the touch; a touch that was never claimed leaves the list unchanged.
    std::erase_if(claimedTouches_, [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

}  // namespace engine
