#include "engine/nodes/NodeRuntime.h"

#include <cstdlib>
#include <iostream>

namespace engine {

namespace {

// Before the director exists: nothing can have been registered, so there is
// nothing to forget, pause or count, and the window has no size (as for a
// director without one). Registering needs a loop: that stops the program,
// release builds too, since a timer with nowhere to live would be lost in
// silence.
class Standby final : public NodeRuntime {
public:
    void scheduleUpdate(const Node* /*node*/, int /*priority*/, bool /*paused*/, Callback /*callback*/,
                        UpdatePace /*pace*/) override {
        noLoop();
    }
    void unscheduleUpdate(const Node* /*node*/) override {}
    void schedule(Callback /*callback*/, const Node* /*node*/, float /*intervalSec*/, unsigned int /*repeat*/,
                  float /*delaySec*/, bool /*paused*/, const std::string& /*key*/) override {
        noLoop();
    }
    void unschedule(const std::string& /*key*/, const Node* /*node*/) override {}
    bool isScheduled(const std::string& /*key*/, const Node* /*node*/) const override { return false; }
    void unscheduleAll(const Node* /*node*/) override {}

    void addAction(Action* /*action*/, Node* /*node*/, bool /*paused*/) override { noLoop(); }
    void removeAction(Action* /*action*/) override {}
    void removeAllActions(Node* /*node*/) override {}
    std::size_t countRunningActions(const Node* /*node*/) const override { return 0; }

    void pauseNode(Node* /*node*/) override {}
    void resumeNode(Node* /*node*/) override {}
    void forgetNode(Node* /*node*/) override {}
    void cancelTouches(const Node* /*node*/) override {}
    void drawOrderChanged() override {}

    Size getWinSize() const override { return Size::ZERO; }
    void addDamage(const Rect& /*area*/) override {}

    Scheduler* getScheduler() const override { noLoop(); }
    ActionManager* getActionManager() const override { noLoop(); }
    EventDispatcher* getEventDispatcher() const override { noLoop(); }

private:
    [[noreturn]] static void noLoop() {
        std::cerr << "a node needs the director's loop for its timers, actions or listeners: "
                     "call Director::getInstance() first\n";
        std::abort();
    }
};

NodeRuntime* installed = nullptr;

}  // namespace

NodeRuntime& NodeRuntime::current() {
    if (installed) return *installed;
    static Standby standby;
    return standby;
}

void NodeRuntime::install(NodeRuntime* runtime) { installed = runtime; }

}  // namespace engine
