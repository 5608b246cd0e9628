/*
 * Delivers touch, mouse and keyboard events to listeners held by RefPtr in listeners_, in
 * registration order, sorting the matching ones for each dispatch by sortKey. A dispatch walks a
 * sorted copy, so listeners removed during it stay alive; dispatchDepth_ counts nested dispatches,
 * and while it is above 0 new listeners wait in pending_ and removed ones stay listed until
 * flushAfterDispatch runs at the outermost end. listenersByNode_ maps each node to its raw
 * listener pointers for per-node pause, resume, cancel and removal. nodeOrder_ is rebuilt from the
 * running scene's draw order only when orderDirty_ is set.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {

// MOUSE breaks out to the final return so every enumerator yields a type.
EventListener::Type listenerTypeFor(const Event& event) {
    switch (event.getType()) {
        case Event::Type::TOUCH: return EventListener::Type::TOUCH_ONE_BY_ONE;
        case Event::Type::KEYBOARD: return EventListener::Type::KEYBOARD;
        case Event::Type::MOUSE: break;
    }
    return EventListener::Type::MOUSE;
}

// The registered check lets a dispatch skip listeners removed after its copy was taken.
bool isActive(const EventListener& listener) {
    return listener.isRegistered() && listener.isEnabled() && !listener.isPaused();
}

}  // namespace

EventDispatcher::EventDispatcher(RunningScene runningScene) : runningScene_(std::move(runningScene)) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "a scene-graph listener needs a listener and a node");
    assert(!listener->registered_ && "this listener is registered already; create another one");
    listener->node_ = node;
    // Fixed priority 0 is what marks a listener as scene-graph in sortKey.
    listener->fixedPriority_ = 0;
    // A listener added to a node that is not running stays silent until
    // resumeEventListenersForTarget.
    listener->paused_ = !node->isRunning();
    listenersByNode_[node].push_back(listener);
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    assert(listener && "addEventListenerWithFixedPriority needs a listener");
    assert(!listener->registered_ && "this listener is registered already; create another one");
    assert(fixedPriority != 0 && "priority 0 belongs to scene-graph listeners");
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    registerListener(listener);
}

void EventDispatcher::registerListener(EventListener* listener) {
    listener->registered_ = true;
    orderDirty_ = true;
    // During a dispatch the listener waits in pending_, so the copies being walked are untouched
    // and it misses the current event.
    if (dispatchDepth_ > 0) {
        pending_.emplace_back(listener);
    } else {
        listeners_.emplace_back(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // A second removal, or removal of a listener never added, returns here.
    if (!listener || !listener->registered_) return;
    if (Node* node = listener->node_) {
        auto found = listenersByNode_.find(node);
        if (found != listenersByNode_.end()) {
            std::erase(found->second, listener);
            if (found->second.empty()) listenersByNode_.erase(found);
        }
    }
    unregister(listener);
}

// Clearing registered_ makes isActive skip the listener at once in any dispatch in progress;
// flushAfterDispatch later erases it from listeners_ if that erase has to wait.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    orderDirty_ = true;
    // The pending list is never walked by a dispatch: drop it at once.
    std::erase_if(pending_, [listener](const RefPtr<EventListener>& p) { return p.get() == listener; });
    if (dispatchDepth_ == 0) {
        std::erase_if(listeners_, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    auto found = listenersByNode_.find(node);
    if (found == listenersByNode_.end()) return;
    // The list is moved out and the map entry erased before unregistering, so the node has no
    // entry left afterwards.
    const std::vector<EventListener*> listeners = std::move(found->second);
    listenersByNode_.erase(found);
    for (EventListener* listener : listeners) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& listener : listeners_) listener->registered_ = false;
    for (const auto& listener : pending_) listener->registered_ = false;
    pending_.clear();
    listenersByNode_.clear();
    nodeOrder_.clear();
    // During a dispatch listeners_ is kept; flushAfterDispatch erases the now unregistered
    // entries.
    if (dispatchDepth_ == 0) listeners_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    auto found = listenersByNode_.find(node);
    if (found == listenersByNode_.end()) return;
    for (EventListener* listener : found->second) listener->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    auto found = listenersByNode_.find(node);
    if (found == listenersByNode_.end()) return;
    for (EventListener* listener : found->second) listener->paused_ = false;
    // Forces refreshNodeOrder on the next dispatch, so the node gets a draw index from the scene
    // as it is now.
    orderDirty_ = true;
}

void EventDispatcher::cancelTouchesForTarget(const Node* node) {
    auto found = listenersByNode_.find(node);
    if (found == listenersByNode_.end()) return;
    // A callback may remove listeners or nodes: work on a held copy.
    const std::vector<RefPtr<EventListener>> listeners(found->second.begin(), found->second.end());
    // Raising the depth defers additions and erasures made by onTouchCancelled, as in a dispatch.
    ++dispatchDepth_;
    for (const RefPtr<EventListener>& entry : listeners) {
        if (entry->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
        // Emptied before any callback, so later MOVED or ENDED events for these touches find
        // nothing claimed.
        const std::vector<RefPtr<Touch>> claimed = std::exchange(listener.claimedTouches_, {});
        for (const RefPtr<Touch>& touch : claimed) {
            EventTouch cancelled(EventTouch::EventCode::CANCELLED, touch.get());
            if (listener.onTouchCancelled) listener.onTouchCancelled(touch.get(), &cancelled);
        }
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) flushAfterDispatch();
}

void EventDispatcher::dispatchEvent(Event* event) {
    // A disabled dispatcher returns before touching the depth, so nothing is deferred or flushed.
    if (!enabled_) return;
    ++dispatchDepth_;
    const std::vector<RefPtr<EventListener>> listeners = sortedListeners(listenerTypeFor(*event));
    switch (event->getType()) {
        case Event::Type::TOUCH: dispatchTouch(static_cast<EventTouch*>(event), listeners); break;
        case Event::Type::MOUSE: dispatchMouse(static_cast<EventMouse*>(event), listeners); break;
        case Event::Type::KEYBOARD: dispatchKeyboard(static_cast<EventKeyboard*>(event), listeners); break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) flushAfterDispatch();
}

void EventDispatcher::dispatchTouch(EventTouch* event, const std::vector<RefPtr<EventListener>>& listeners) {
    Touch* touch = event->getTouch();
    for (const auto& entry : listeners) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
        if (!isActive(listener)) continue;
        bool swallowed = false;
        switch (event->getEventCode()) {
            case EventTouch::EventCode::BEGAN: {
                // A listener without onTouchBegan never claims a touch.
                const bool claimed = listener.onTouchBegan && listener.onTouchBegan(touch, event);
                // A listener removed inside its own onTouchBegan claims nothing.
                if (claimed && listener.isRegistered()) {
                    listener.claimedTouches_.emplace_back(touch);
                    swallowed = listener.swallowTouches_;
                }
                break;
            }
            case EventTouch::EventCode::MOVED:
                if (!listener.claims(touch)) continue;
                if (listener.onTouchMoved) listener.onTouchMoved(touch, event);
                swallowed = listener.swallowTouches_;
                break;
            case EventTouch::EventCode::ENDED:
            case EventTouch::EventCode::CANCELLED: {
                if (!listener.claims(touch)) continue;
                // The touch is released even when no callback is set.
                listener.release(touch);
                const bool ended = event->getEventCode() == EventTouch::EventCode::ENDED;
                const auto& callback = ended ? listener.onTouchEnded : listener.onTouchCancelled;
                if (callback) callback(touch, event);
                swallowed = listener.swallowTouches_;
                break;
            }
        }
        // A BEGAN that nobody claims is never swallowed and goes on to the next listener.
        if (swallowed || event->isStopped()) return;
    }
}

void EventDispatcher::dispatchMouse(EventMouse* event, const std::vector<RefPtr<EventListener>>& listeners) {
    for (const auto& entry : listeners) {
        if (!isActive(*entry)) continue;
        static_cast<const EventListenerMouse&>(*entry).handle(event);
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event, const std::vector<RefPtr<EventListener>>& listeners) {
    for (const auto& entry : listeners) {
        if (!isActive(*entry)) continue;
        static_cast<const EventListenerKeyboard&>(*entry).handle(event);
        if (event->isStopped()) return;
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::sortedListeners(EventListener::Type type) {
    if (orderDirty_) refreshNodeOrder();
    std::vector<RefPtr<EventListener>> result;
    for (const auto& listener : listeners_) {
        // Listeners removed earlier in an outer dispatch are still in listeners_ but unregistered,
        // and are left out.
        if (listener->getType() == type && listener->isRegistered()) result.push_back(listener);
    }
    // A stable sort keeps registration order among equal keys: equal fixed priorities, listeners
    // of one node, or nodes with no draw index.
    std::stable_sort(result.begin(), result.end(),
                     [this](const auto& left, const auto& right) { return sortKey(*left) < sortKey(*right); });
    return result;
}

// Negative fixed priorities, then scene-graph listeners from the front-most
// node back, then positive fixed priorities.
long long EventDispatcher::sortKey(const EventListener& listener) const {
    // Fixed -5 gives -5 - 2^40, a node with draw index 3 gives -3, fixed 7 gives 2^40 + 7; the
    // band is larger than any int priority.
    constexpr long long SCENE_GRAPH_BAND = 1LL << 40;
    if (listener.getFixedPriority() < 0) return listener.getFixedPriority() - SCENE_GRAPH_BAND;
    if (listener.getFixedPriority() > 0) return listener.getFixedPriority() + SCENE_GRAPH_BAND;
    const auto found = nodeOrder_.find(listener.getSceneGraphNode());
    // A node not numbered gets 0, after every numbered node (keys -1 and below) and before
    // positive fixed priorities.
    const long long drawIndex = found == nodeOrder_.end() ? 0 : static_cast<long long>(found->second);
    return -drawIndex;
}

void EventDispatcher::refreshNodeOrder() {
    nodeOrder_.clear();
    orderDirty_ = false;
    Scene* scene = runningScene_();
    if (!scene || listenersByNode_.empty()) return;
    // Numbering starts at 1 so that every numbered node sorts before the unnumbered ones at 0.
    std::size_t next = 1;
    numberNodes(scene, next);
}

// Numbers nodes in draw order: children with z < 0, the node, the others.
void EventDispatcher::numberNodes(Node* node, std::size_t& next) {
    // Sorting first lets the loop below treat the children with negative z as a leading run.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberNodes(children[i], next);
    // Only nodes with listeners are numbered; the node drawn last gets the largest number, the
    // lowest key, and is asked first.
    if (listenersByNode_.contains(node)) nodeOrder_[node] = next++;
    for (; i < children.size(); ++i) numberNodes(children[i], next);
}

void EventDispatcher::flushAfterDispatch() {
    // Unregistered listeners go first; one removed and added again during the dispatch is
    // registered, so it stays here while its copy sits in pending_.
    std::erase_if(listeners_, [](const RefPtr<EventListener>& listener) { return !listener->isRegistered(); });
    for (auto& listener : pending_) {
        // Removed and added again during the dispatch: it is still listed.
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
            listeners_.push_back(std::move(listener));
        }
    }
    pending_.clear();
}

}  // namespace engine
