// The director's side of the node tree: timers go to its scheduler, actions
// to its action manager, listeners to its event dispatcher, damage and the
// window's size to the director itself.
#pragma once

#include "engine/nodes/NodeRuntime.h"

namespace engine {

class Director;

class DirectorNodeRuntime final : public NodeRuntime {
public:
    explicit DirectorNodeRuntime(Director& director) : director_(director) {}

    void scheduleUpdate(const Node* node, int priority, bool paused, Callback callback, UpdatePace pace) override;
    void unscheduleUpdate(const Node* node) override;
    void schedule(Callback callback, const Node* node, float intervalSec, unsigned int repeat, float delaySec,
                  bool paused, const std::string& key) override;
    void unschedule(const std::string& key, const Node* node) override;
    bool isScheduled(const std::string& key, const Node* node) const override;
    void unscheduleAll(const Node* node) override;

    void addAction(Action* action, Node* node, bool paused) override;
    void removeAction(Action* action) override;
    void removeAllActions(Node* node) override;
    std::size_t countRunningActions(const Node* node) const override;

    void pauseNode(Node* node) override;
    void resumeNode(Node* node) override;
    void forgetNode(Node* node) override;
    void cancelTouches(const Node* node) override;
    void drawOrderChanged() override;

    Size getWinSize() const override;
    void addDamage(const Rect& area) override;

    Scheduler* getScheduler() const override;
    ActionManager* getActionManager() const override;
    EventDispatcher* getEventDispatcher() const override;

private:
    Director& director_;
};

}  // namespace engine
