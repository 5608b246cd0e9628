// Delivers events to listeners.
//
// Order: fixed-priority listeners below 0 (ascending), then scene-graph
// listeners front-most node first (the node drawn last is asked first), then
// fixed priorities above 0. Nodes outside the running scene come last.
//
// Skipped: disabled, paused (their node is not on stage) and unregistered
// listeners. Visibility is never checked.
//
// Re-entrancy: a listener added during a dispatch is registered when the
// outermost dispatch ends, so it misses the event being dispatched; a
// listener removed during a dispatch is skipped at once. Listeners stay alive
// until the dispatch ends; nodes are not retained (a node's destructor
// unregisters its listeners).
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace engine {

class Event;
class EventKeyboard;
class EventMouse;
class EventTouch;
class Node;
class Scene;

class EventDispatcher {
public:
    // The scene on screen, whose nodes give scene-graph listeners their
    // order; null while there is none.
    using RunningScene = std::function<Scene*()>;

    explicit EventDispatcher(RunningScene runningScene);
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener follows the node: it is active while the node is running.
    // A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority must not be 0 (that slot is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);
    // Ends the touches the node's listeners have claimed, each with its
    // onTouchCancelled; their later moves and end no longer reach them. Run
    // when the node leaves the running scene, which would otherwise keep it
    // pressed for ever.
    void cancelTouchesForTarget(const Node* node);

    // Disabled, the dispatcher drops every event (during transitions).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);

    // The front-to-back order of nodes must be worked out again (a z-order
    // changed).
    void invalidateSceneGraphOrder() { orderDirty_ = true; }

    std::size_t getListenerCount() const { return listeners_.size() + pending_.size(); }

private:
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    std::vector<RefPtr<EventListener>> sortedListeners(EventListener::Type type);
    void refreshNodeOrder();
    void numberNodes(Node* node, std::size_t& next);
    long long sortKey(const EventListener& listener) const;
    void flushAfterDispatch();

    void dispatchTouch(EventTouch* event, const std::vector<RefPtr<EventListener>>& listeners);
    void dispatchMouse(EventMouse* event, const std::vector<RefPtr<EventListener>>& listeners);
    void dispatchKeyboard(EventKeyboard* event, const std::vector<RefPtr<EventListener>>& listeners);

    RunningScene runningScene_;
    // In registration order.
    std::vector<RefPtr<EventListener>> listeners_;
    // Added during a dispatch; registered when it ends.
    std::vector<RefPtr<EventListener>> pending_;
    std::unordered_map<const Node*, std::vector<EventListener*>> listenersByNode_;
    // Draw order of the nodes that have listeners in the running scene.
    std::unordered_map<const Node*, std::size_t> nodeOrder_;
    bool orderDirty_ = true;
    int dispatchDepth_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
