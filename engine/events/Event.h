// An input event on its way through the event dispatcher. Events live on the
// stack of whoever dispatches them; listeners must not keep them.
#pragma once

namespace engine {

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE };

    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return type_; }
    // No further listener gets this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
