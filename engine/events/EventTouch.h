// A touch phase (began, moved, ended) of one touch.
#pragma once

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine {

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode eventCode, Touch* touch) : Event(Type::TOUCH), eventCode_(eventCode), touch_(touch) {}

    EventCode getEventCode() const { return eventCode_; }
    Touch* getTouch() const { return touch_; }

private:
    EventCode eventCode_;
    Touch* touch_;
};

}  // namespace engine
