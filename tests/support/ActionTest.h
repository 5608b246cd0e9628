// Actions on a node, with the director's action manager stepped on its own.
//
// Here step() advances the action manager alone: no scheduler, no drawing,
// and no drain of the autorelease pool, so a test may still read an action
// it made after the manager has let it go. Tests of actions inside the
// director's frame use SceneTest instead.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

#include "EngineTest.h"

namespace test_support {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node.reset(engine::Node::create());
    }

    void TearDown() override {
        manager().removeAll();
        node.reset();
        EngineTest::TearDown();
    }

    static engine::ActionManager& manager() { return *director()->getActionManager(); }

    // Runs the action unpaused, whether or not the node is on stage.
    template <class A>
    A* run(A* action, engine::Node* target = nullptr) {
        manager().addAction(action, target ? target : node.get(), false);
        return action;
    }
    // Hides the director's frame: see the top of this file.
    static void step(int frames = 1, float dtSec = FRAME_SEC) {
        for (int i = 0; i < frames; ++i) manager().update(dtSec);
    }

    // A CallFunc that appends a word to the log.
    engine::CallFunc* say(const std::string& word) {
        return engine::CallFunc::create([this, word] { log += word; });
    }

    engine::RefPtr<engine::Node> node;
    std::string log;
};

}  // namespace test_support
