// The action manager's order, and lifetimes when callbacks change the tree
// or the actions while the manager walks them.

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

#include "ActionProbes.h"
#include "tests/support/ActionTest.h"

namespace {

using namespace engine;
using engine::actiontest::DoomedNode;
using engine::actiontest::TimeProbe;
using test_support::ActionTest;

using ActionManagerOrder = ActionTest;

// Targets are visited in the order they received their first action, so "other" comes first.
// Within a target, actions run in run order, giving b1 b2 a1.
TEST_F(ActionManagerOrder, TargetsInOrderOfTheirFirstActionThenActionsInRunOrder) {
    RefPtr<Node> other(Node::create());
    run(say("b1"), other.get());
    run(say("a1"));
    run(say("b2"), other.get());
    step(1, 0.1F);
    EXPECT_EQ(log, "b1b2a1");
}

// In every case "n" is added during the callback on the fixture node. On the same node, or on a
// node with no entry yet, it is stepped in the same pass. On the node already processed it waits
// one pass. After the second pass all cases read pcn, because p and c are instant and are gone.
TEST_F(ActionManagerOrder, ActionRunFromACallbackIsSteppedInTheSamePassUnlessItsTargetsTurnIsOver) {
    struct Case {
        const char* name;
        // 0: the calling node, 1: a node without actions (it may have had
        // some that ended earlier in the pass), 2: a node already processed
        int target;
        const char* afterFirstPass;
    };
    const Case cases[] = {
        {"same node", 0, "pcn"},
        {"node without actions", 1, "pcn"},
        {"node already processed in this pass", 2, "pc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RefPtr<Node> processed(Node::create());
        RefPtr<Node> fresh(Node::create());
        Node* targets[] = {node.get(), fresh.get(), processed.get()};
        Node* newTarget = targets[c.target];
        run(say("p"), processed.get());
        run(DelayTime::create(1), processed.get());  // keeps its entry after its turn
        run(CallFunc::create([this, newTarget] {
            log += "c";
            manager().addAction(say("n"), newTarget, false);
        }));
        step(1, 0.1F);
        EXPECT_EQ(log, c.afterFirstPass);
        step(1, 0.1F);
        EXPECT_EQ(log, "pcn");
        // Clears the DelayTime and anything left over, so the next case starts empty.
        manager().removeAll();
    }
}

using ActionManagerLifetime = ActionTest;

// Once the pool is cleared, the parent is the only holder. Removing the child from inside its own
// sequence does not destroy it mid-step, because the manager keeps it until its turn ends and then
// lets go.
TEST_F(ActionManagerLifetime, NodeRemovedByItsOwnCallbackLivesUntilItsTurnEnds) {
    bool destroyed = false;
    RefPtr<Node> parent(Node::create());
    auto* child = DoomedNode::create(&destroyed);
    parent->addChild(child);
    AutoreleasePool::getInstance().clear();  // the parent now holds the only reference

    bool aliveAfterRemoval = false;
    run(Sequence::create(CallFunc::create([child] { child->removeFromParent(); }),
                         CallFunc::create([&] { aliveAfterRemoval = !destroyed; })),
        child);
    step(1, 0.1F);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed) << "removal with cleanup dropped its actions, so the manager let go at the end of its turn";
    EXPECT_EQ(parent->getChildrenCount(), 0U);
}

// After the pool is cleared, only the manager holds the node. The start step is followed by 0.1 s
// of the 0.25 s move. The 0.2 s step reaches 0.3 s, ending the move and releasing the node.
TEST_F(ActionManagerLifetime, NodeWithActionsOutlivesEveryOtherHolderUntilItsActionsEnd) {
    bool destroyed = false;
    run(MoveBy::create(0.25F, {10, 0}), DoomedNode::create(&destroyed));
    AutoreleasePool::getInstance().clear();
    step(1, 0.1F);
    step(1, 0.1F);
    EXPECT_FALSE(destroyed);
    step(1, 0.2F);
    EXPECT_TRUE(destroyed);
}

// The running sequence still finishes its own step, so "rest" is logged. The other action is
// neither stepped nor stopped, and the node loses the manager's reference.
TEST_F(ActionManagerLifetime, StopAllActionsFromACallbackSkipsTheRestAndStopsNothing) {
    auto* later = TimeProbe::create(1.0F);
    run(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }), say("rest")));
    run(later);
    const unsigned int referencesBefore = node->getReferenceCount();
    step(1, 0.1F);
    EXPECT_EQ(log, "rest") << "the current action finishes its own step";
    EXPECT_TRUE(later->times.empty()) << "a removed action is not stepped";
    EXPECT_EQ(later->stops, 0);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
    EXPECT_EQ(node->getReferenceCount(), referencesBefore - 1) << "the manager let go of the node";
}

// The replacement is run during the node's turn, so it gets its start step in the same pass. The
// next step adds its second time.
TEST_F(ActionManagerLifetime, StopAllThenRunFromACallbackKeepsOnlyTheNewAction) {
    auto* replacement = TimeProbe::create(1.0F);
    run(Sequence::create(CallFunc::create([this, replacement] {
                             node->stopAllActions();
                             run(replacement);
                         }),
                         DelayTime::create(1)));
    step(1, 0.1F);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 1U);
    EXPECT_EQ(replacement->times.size(), 1U) << "run during the node's turn, so stepped in the same pass";
    step(1, 0.5F);
    EXPECT_EQ(replacement->times.size(), 2U);
}

// The manager is the node's only holder, so the callback's stopAllActions releases it during the
// step.
TEST_F(ActionManagerLifetime, CallbackStoppingAnotherNodesActionsReleasesThatNode) {
    bool destroyed = false;
    auto* other = DoomedNode::create(&destroyed);
    run(MoveBy::create(1, {1, 0}), other);
    run(CallFunc::create([other] { other->stopAllActions(); }));
    AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(destroyed);
    step(1, 0.1F);
    EXPECT_TRUE(destroyed);
}

// removeAll releases every target at once, with no further step needed.
TEST_F(ActionManagerLifetime, RemoveAllReleasesEveryTarget) {
    bool destroyed = false;
    run(MoveBy::create(1, {1, 0}), DoomedNode::create(&destroyed));
    AutoreleasePool::getInstance().clear();
    step(1, 0.1F);
    manager().removeAll();
    EXPECT_TRUE(destroyed);
}

}  // namespace
