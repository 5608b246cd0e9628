// Shared by the action tests: a clean director whose action manager is
// stepped on its own, a node to act on, a probe action that records what it
// is asked to show, and a leak check at the end of every test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/base/Ref.h"

namespace engine::actiontest {

// Records every normalised time it is updated with, and its stop() calls.
class TimeProbe : public ActionInterval {
public:
    static TimeProbe* create(float durationSec) { return createAutoreleased<TimeProbe>(durationSec); }
    bool init(float durationSec) { return initWithDuration(durationSec); }

    void update(float t) override { times.push_back(t); }
    void stop() override { ++stops; }

    std::vector<float> times;
    int stops = 0;
};

// A node that reports its own destruction.
class DoomedNode : public Node {
public:
    static DoomedNode* create(bool* destroyed) {
        auto* node = createAutoreleased<DoomedNode>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~DoomedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        liveAtStart_ = Ref::liveCount();
        node.reset(Node::create());
    }

    void TearDown() override {
        manager().removeAll();
        node.reset();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Ref::liveCount(), liveAtStart_) << "objects leaked";
    }

    static ActionManager& manager() { return *Director::getInstance()->getActionManager(); }

    // Runs the action unpaused, whether or not the node is on stage.
    template <class A>
    A* run(A* action, Node* target = nullptr) {
        manager().addAction(action, target ? target : node.get(), false);
        return action;
    }
    static void frame(float dtSec) { manager().update(dtSec); }

    // A CallFunc that appends a word to the log.
    CallFunc* say(const std::string& word) {
        return CallFunc::create([this, word] { log += word; });
    }

    RefPtr<Node> node;
    std::string log;

private:
    std::size_t liveAtStart_ = 0;
};

}  // namespace engine::actiontest
