// Touch callbacks, one touch at a time. A listener whose onTouchBegan returns
// true claims the touch: it alone (with other claimers) gets that touch's
// moves and end, and with swallowing on, listeners after it never see the
// touch.
#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;

    bool claims(const Touch* touch) const;
    void release(const Touch* touch);

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

}  // namespace engine
