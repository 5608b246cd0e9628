// Something that listens to one kind of event, registered with the event
// dispatcher either at scene-graph priority (it follows a node: paused with
// it, front-most node first) or at a fixed priority.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, MOUSE, KEYBOARD };

    Type getType() const { return type_; }

    // A disabled listener is skipped; unlike pausing, nothing else touches
    // this flag.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }
    // The node of a scene-graph listener, null for fixed priority.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    // New listeners start paused; the dispatcher resumes them with their
    // node.
    bool paused_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
