// The base of the extension controls (slider, edit box): a layer that takes
// presses of the left button through a swallowing touch listener and tells
// its targets about what happened through control events.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {

class Event;
class Touch;

class Control : public Layer {
public:
    // Bits of an event mask, sent in this order.
    enum class EventType : std::uint32_t {
        TOUCH_DOWN = 1U << 0U,
        DRAG_INSIDE = 1U << 1U,
        DRAG_OUTSIDE = 1U << 2U,
        DRAG_ENTER = 1U << 3U,
        DRAG_EXIT = 1U << 4U,
        TOUCH_UP_INSIDE = 1U << 5U,
        TOUCH_UP_OUTSIDE = 1U << 6U,
        TOUCH_CANCEL = 1U << 7U,
        VALUE_CHANGED = 1U << 8U,
    };
    static constexpr int EVENT_TYPE_COUNT = 9;
    using Handler = std::function<void(Ref* sender, EventType event)>;

    // Calls handler(sender, event) for every event of the mask. The target
    // is not retained: it must outlive the control (usually it is an
    // ancestor). Adding the same pair twice makes it fire twice.
    void addTargetWithActionForControlEvents(Ref* target, const Handler& handler, EventType events);
    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*handler)(Ref*, EventType), EventType events) {
        addTargetWithActionForControlEvents(
            target, [target, handler](Ref* sender, EventType event) { (target->*handler)(sender, event); }, events);
    }
    // Bits in ascending order, handlers of a bit in the order they were
    // added. The control stays alive while they run.
    void sendActionsForControlEvents(EventType events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    // The touch against the bounding box, in the parent's space.
    virtual bool isTouchInside(const Touch& touch) const;
    // The touch in this control's space.
    Vec2 getTouchLocation(const Touch& touch) const;

protected:
    Control() = default;
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event) = 0;
    virtual void onTouchMoved(Touch* touch, Event* event) = 0;
    virtual void onTouchEnded(Touch* touch, Event* event) = 0;
    virtual void onTouchCancelled(Touch* touch, Event* event) = 0;

private:
    std::vector<Handler> handlers_[EVENT_TYPE_COUNT];
    bool enabled_ = true;
    bool selected_ = false;
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

}  // namespace engine
