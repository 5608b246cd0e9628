/*
 * Forwards each node request to the director's parts handed in at construction: timers to the
 * scheduler, actions to the action manager, listeners to the event dispatcher, and size and damage
 * to the Screen callbacks. The runtime keeps no state of its own beyond those references, so the
 * parts must live as long as it does. pauseNode, resumeNode and forgetNode each apply one request
 * for a node to all three parts, in the same order.
 */
#include "engine/director/DirectorNodeRuntime.h"

#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"

namespace engine {

// The node's and the scheduler's repeat-forever values must agree, since repeat is passed to the
// scheduler unchanged.
static_assert(Node::REPEAT_FOREVER == Scheduler::REPEAT_FOREVER);

// --- timers -------------------------------------------------------------------

void DirectorNodeRuntime::scheduleUpdate(const Node* node, int priority, bool paused, Callback callback,
                                         UpdatePace pace) {
    getScheduler()->scheduleUpdate(node, priority, paused, std::move(callback), pace);
}

void DirectorNodeRuntime::unscheduleUpdate(const Node* node) { getScheduler()->unscheduleUpdate(node); }

void DirectorNodeRuntime::schedule(Callback callback, const Node* node, float intervalSec, unsigned int repeat,
                                   float delaySec, bool paused, const std::string& key) {
    getScheduler()->schedule(std::move(callback), node, intervalSec, repeat, delaySec, paused, key);
}

void DirectorNodeRuntime::unschedule(const std::string& key, const Node* node) {
    getScheduler()->unschedule(key, node);
}

bool DirectorNodeRuntime::isScheduled(const std::string& key, const Node* node) const {
    return getScheduler()->isScheduled(key, node);
}

void DirectorNodeRuntime::unscheduleAll(const Node* node) { getScheduler()->unscheduleAllForTarget(node); }

// --- actions --------------------------------------------------------------------

void DirectorNodeRuntime::addAction(Action* action, Node* node, bool paused) {
    getActionManager()->addAction(action, node, paused);
}

void DirectorNodeRuntime::removeAction(Action* action) { getActionManager()->removeAction(action); }

void DirectorNodeRuntime::removeAllActions(Node* node) { getActionManager()->removeAllActionsFromTarget(node); }

std::size_t DirectorNodeRuntime::countRunningActions(const Node* node) const {
    return getActionManager()->getNumberOfRunningActionsInTarget(node);
}

// --- the node as a whole ----------------------------------------------------------

void DirectorNodeRuntime::pauseNode(Node* node) {
    // Pausing stops the node's timers, actions and listeners together; resumeNode undoes each.
    getScheduler()->pauseTarget(node);
    getActionManager()->pauseTarget(node);
    getEventDispatcher()->pauseEventListenersForTarget(node);
}

void DirectorNodeRuntime::resumeNode(Node* node) {
    getScheduler()->resumeTarget(node);
    getActionManager()->resumeTarget(node);
    getEventDispatcher()->resumeEventListenersForTarget(node);
}

// forgetNode removes rather than pauses, so nothing of the node comes back through resumeNode.
void DirectorNodeRuntime::forgetNode(Node* node) {
    getScheduler()->unscheduleAllForTarget(node);
    getActionManager()->removeAllActionsFromTarget(node);
    getEventDispatcher()->removeEventListenersForTarget(node);
}

void DirectorNodeRuntime::cancelTouches(const Node* node) { getEventDispatcher()->cancelTouchesForTarget(node); }

void DirectorNodeRuntime::drawOrderChanged() { getEventDispatcher()->invalidateSceneGraphOrder(); }

// --- the window and redrawing --------------------------------------------------------

Size DirectorNodeRuntime::getWinSize() const { return screen_.winSize(); }

// Damage goes to the director's callback, which merges it into the next frame's repaint area.
void DirectorNodeRuntime::addDamage(const Rect& area) { screen_.addDamage(area); }

// The getters return the addresses of the referenced parts, so they are never null.
Scheduler* DirectorNodeRuntime::getScheduler() const { return &scheduler_; }

ActionManager* DirectorNodeRuntime::getActionManager() const { return &actionManager_; }

EventDispatcher* DirectorNodeRuntime::getEventDispatcher() const { return &eventDispatcher_; }

}  // namespace engine
