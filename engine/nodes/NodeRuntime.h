// What a node needs from the loop it runs in: its timers, actions and
// listeners, kept per node; the window's size; and where to report the scene
// area it must repaint. The director implements it and installs it when it is
// made, so the node tree never reaches up for the director.
//
// Before one is installed (no director yet) nodes still build trees and go
// away, but scheduling, running actions or reaching the scheduler, action
// manager or event dispatcher stops the program with a line on stderr. The
// director's runtime lives as long as the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/nodes/UpdatePace.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Node;
class Scheduler;

class NodeRuntime {
public:
    using Callback = std::function<void(float)>;

    // The installed runtime, or the stand-by one described above.
    static NodeRuntime& current();
    // Replaces the installed runtime; null uninstalls it.
    static void install(NodeRuntime* runtime);

    virtual ~NodeRuntime() = default;

    // --- timers: `paused` applies when the node has no timer yet -------------
    virtual void scheduleUpdate(const Node* node, int priority, bool paused, Callback callback, UpdatePace pace) = 0;
    virtual void unscheduleUpdate(const Node* node) = 0;
    virtual void schedule(Callback callback, const Node* node, float intervalSec, unsigned int repeat, float delaySec,
                          bool paused, const std::string& key) = 0;
    virtual void unschedule(const std::string& key, const Node* node) = 0;
    virtual bool isScheduled(const std::string& key, const Node* node) const = 0;
    virtual void unscheduleAll(const Node* node) = 0;

    // --- actions ---------------------------------------------------------------
    virtual void addAction(Action* action, Node* node, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActions(Node* node) = 0;
    virtual std::size_t countRunningActions(const Node* node) const = 0;

    // --- the node as a whole -------------------------------------------------
    // Timers, actions and listeners together.
    virtual void pauseNode(Node* node) = 0;
    virtual void resumeNode(Node* node) = 0;
    // The node is going away: nothing of it may be called again.
    virtual void forgetNode(Node* node) = 0;
    // The node leaves the scene: touches its listeners hold are cancelled.
    virtual void cancelTouches(const Node* node) = 0;
    // A z-order changed: the front-to-back order of listeners is stale.
    virtual void drawOrderChanged() = 0;

    // --- the window and redrawing ----------------------------------------------
    // The scene's size in design units; zero without a window.
    virtual Size getWinSize() const = 0;
    virtual void addDamage(const Rect& area) = 0;

    // For callers that work with these directly.
    virtual Scheduler* getScheduler() const = 0;
    virtual ActionManager* getActionManager() const = 0;
    virtual EventDispatcher* getEventDispatcher() const = 0;

protected:
    NodeRuntime() = default;
    NodeRuntime(const NodeRuntime&) = default;
    NodeRuntime& operator=(const NodeRuntime&) = default;
};

}  // namespace engine
