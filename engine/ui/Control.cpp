#include "engine/ui/Control.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {

namespace {

bool hasBit(Control::EventType events, int bit) { return (static_cast<std::uint32_t>(events) >> bit) & 1U; }

}  // namespace

// A handler run from a touch callback may remove the control, its parent or
// the whole scene; the control stays alive until its own callback returns.
bool Control::init() {
    if (!Layer::init()) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        const RefPtr<Control> keepAlive(this);
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) {
        const RefPtr<Control> keepAlive(this);
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](Touch* touch, Event* event) {
        const RefPtr<Control> keepAlive(this);
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        const RefPtr<Control> keepAlive(this);
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The target is part of the familiar signature only: the handler already
// binds it, and nothing removes handlers by target.
void Control::addTargetWithActionForControlEvents(Ref* /*target*/, const Handler& handler, EventType events) {
    for (int bit = 0; bit < EVENT_TYPE_COUNT; ++bit) {
        if (hasBit(events, bit)) handlers_[bit].push_back(handler);
    }
}

void Control::sendActionsForControlEvents(EventType events) {
    const RefPtr<Control> keepAlive(this);
    for (int bit = 0; bit < EVENT_TYPE_COUNT; ++bit) {
        if (!hasBit(events, bit)) continue;
        // A copy: a handler may add handlers.
        const std::vector<Handler> handlers = handlers_[bit];
        for (const Handler& handler : handlers) {
            handler(this, static_cast<EventType>(1U << static_cast<unsigned>(bit)));
        }
    }
}

void Control::setEnabled(bool enabled) { enabled_ = enabled; }

bool Control::isTouchInside(const Touch& touch) const {
    const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return getBoundingBox().containsPoint(inParent);
}

Vec2 Control::getTouchLocation(const Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }

}  // namespace engine
