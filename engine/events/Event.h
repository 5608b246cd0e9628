// An input event on its way through the event dispatcher. Events live on the
// stack of whoever dispatches them; listeners must not keep them.
#pragma once

namespace engine {

class Node;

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
    // The node of the scene-graph listener being called (null for
    // fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
