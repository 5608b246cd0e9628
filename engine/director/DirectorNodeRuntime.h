// The director's side of the node tree: timers go to its scheduler, actions
// to its action manager, listeners to its event dispatcher, damage and the
// window's size to the director itself. It is handed those parts and the two
// questions for the director, so it never names the director that owns it.
#pragma once

#include <functional>
#include <utility>

#include "engine/nodes/NodeRuntime.h"

namespace engine {

class DirectorNodeRuntime final : public NodeRuntime {
public:
    // What the director answers itself.
    struct Screen {
        std::function<Size()> winSize;
        std::function<void(const Rect&)> addDamage;
    };

    // The parts outlive the runtime: the director owns them all.
    DirectorNodeRuntime(Scheduler& scheduler, ActionManager& actionManager, EventDispatcher& eventDispatcher,
                        Screen screen)
        : scheduler_(scheduler),
          actionManager_(actionManager),
          eventDispatcher_(eventDispatcher),
          screen_(std::move(screen)) {}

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
    Scheduler& scheduler_;
    ActionManager& actionManager_;
    EventDispatcher& eventDispatcher_;
    Screen screen_;
};

}  // namespace engine
