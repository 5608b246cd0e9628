/*
 * Sends synthetic mouse and keyboard input through the director's input router and logs which
 * listeners hear it, and in what order. The helpers create nodes in the running scene and attach
 * mouse or one-by-one touch listeners that append to a shared log. A left-button press also makes
 * a touch, and touch callbacks come before mouse callbacks. The checks cover ordering by fixed
 * priority and scene-graph depth, listeners added or removed during a dispatch, and touches
 * cancelled when their node leaves the stage. They also cover swallowing, claiming, stopping
 * propagation, key repeats and disabling the dispatcher.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputRouter.h"
#include "engine/nodes/Layer.h"

#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

using Log = std::vector<std::string>;

const Vec2 INSIDE{100.0F, 100.0F};
const Vec2 ELSEWHERE{200.0F, 150.0F};

class EventDispatcherTest : public SceneTest {
protected:
    static InputRouter& input() { return *director()->getInputRouter(); }
    static EventDispatcher& dispatcher() { return *director()->getEventDispatcher(); }

    // The new node goes under the given parent, or under the scene when no parent is given, at the
    // given z-order.
    Node* stageNode(Node* parent = nullptr, int z = 0) {
        Node* node = Node::create();
        (parent ? parent : scene)->addChild(node, z);
        return node;
    }

    EventListenerMouse* logMouse(Node* node, const std::string& name) {
        auto* listener = EventListenerMouse::create();
        listener->onMouseDown = [this, name](EventMouse* e) {
            log.push_back(name + " down " + std::to_string(e->getMouseButton()));
        };
        listener->onMouseMove = [this, name](EventMouse* e) {
            log.push_back(name + " move " + std::to_string(e->getMouseButton()));
        };
        listener->onMouseUp = [this, name](EventMouse* e) {
            log.push_back(name + " up " + std::to_string(e->getMouseButton()));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // onTouchBegan returns claim, so a listener that declines does not receive the rest of that
    // touch.
    EventListenerTouchOneByOne* logTouch(Node* node, const std::string& name, bool claim = true) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The move and the release happen 5 points to the right of the press, so the touch still
    // starts inside the node.
    static void pressMoveRelease(int button, const Vec2& at) {
        input().mouseButtonDown(button, at);
        input().mouseMoved(at + Vec2(5.0F, 0.0F));
        input().mouseButtonUp(button, at + Vec2(5.0F, 0.0F));
    }

    Log log;
};

TEST_F(EventDispatcherTest, OnlyTheLeftButtonTouchesAndTouchesComeBeforeTheMouse) {
    struct Case {
        int button;
        Log expected;
    };
    // Only button 0, the left button, makes a touch. At each stage its touch callback is logged
    // before the matching mouse callback.
    const Case cases[] = {
        {0, {"n began", "n down 0", "n moved", "n move 0", "n ended", "n up 0"}},
        {1, {"n down 1", "n move 1", "n up 1"}},
        {2, {"n down 2", "n move 2", "n up 2"}},
    };
    Node* node = stageNode();
    logTouch(node, "n");
    logMouse(node, "n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        log.clear();
        pressMoveRelease(c.button, INSIDE);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, APressOutsideTheSceneMakesNoTouch) {
    Node* node = stageNode();
    logTouch(node, "n");
    logMouse(node, "n");
    // x = -20 lies outside the scene, so the left press produces only mouse events.
    pressMoveRelease(0, Vec2(-20.0F, 100.0F));
    EXPECT_EQ(log, (Log{"n down 0", "n move 0", "n up 0"}));
}

TEST_F(EventDispatcherTest, MovesCarryTheHeldButton) {
    struct Case {
        std::vector<int> held;
        int reported;
    };
    // With no button held, a move reports -1. With several held, it reports the most recently
    // pressed: {2, 1} gives 1 and {1, 0} gives 0.
    const Case cases[] = {{{}, -1}, {{0}, 0}, {{1}, 1}, {{2}, 2}, {{2, 1}, 1}, {{1, 0}, 0}};
    logMouse(stageNode(), "n");
    for (const Case& c : cases) {
        for (const int button : c.held) input().mouseButtonDown(button, INSIDE);
        log.clear();
        input().mouseMoved(ELSEWHERE);
        EXPECT_EQ(log.back(), "n move " + std::to_string(c.reported));
        // The buttons are released before the next case so that no held button leaks into it.
        for (const int button : c.held) input().mouseButtonUp(button, INSIDE);
    }
}

TEST_F(EventDispatcherTest, FrontMostNodeFirstBetweenTheFixedPriorities) {
    Node* parent = stageNode();
    Node* above = stageNode(parent, 1);
    Node* below = stageNode(parent, -1);
    Node* first = stageNode(parent, 0);
    Node* second = stageNode(parent, 0);
    logMouse(parent, "parent");
    logMouse(below, "below");
    logMouse(first, "first");
    logMouse(second, "second");
    logMouse(above, "above");
    auto* early = EventListenerMouse::create();
    early->onMouseDown = [this](EventMouse*) { log.emplace_back("fixed -1"); };
    dispatcher().addEventListenerWithFixedPriority(early, -1);
    auto* late = EventListenerMouse::create();
    late->onMouseDown = [this](EventMouse*) { log.emplace_back("fixed 1"); };
    dispatcher().addEventListenerWithFixedPriority(late, 1);

    input().mouseButtonDown(1, INSIDE);
    // The fixed priority -1 comes first and +1 comes last. In between, the front-most node comes
    // first. The parent sits above its child at z -1, below its children at z 0 and above, and of
    // the two z 0 siblings the later one is in front.
    EXPECT_EQ(log, (Log{"fixed -1", "above down 1", "second down 1", "first down 1", "parent down 1", "below down 1",
                        "fixed 1"}));

    log.clear();
    first->setLocalZOrder(5);
    input().mouseButtonUp(1, INSIDE);
    // The early fixed listener handles only presses, so with z-order 5 the node that was called
    // "first" is now the first entry for the release.
    EXPECT_EQ(log.at(0), "first up 1") << "a new z-order re-sorts the listeners";
}

TEST_F(EventDispatcherTest, ListenersOfAPushedOverSceneAreSilentUntilItReturns) {
    logMouse(stageNode(), "below");
    step();
    Scene* over = Scene::create();
    logMouse(over, "over");
    director()->pushScene(over);
    step();

    input().mouseButtonDown(1, INSIDE);
    EXPECT_EQ(log, (Log{"over down 1"}));

    director()->popScene();
    step();
    log.clear();
    input().mouseButtonUp(1, INSIDE);
    // The press went only to the pushed scene. After the pop, the release reaches only the scene
    // below, even though it never saw the press.
    EXPECT_EQ(log, (Log{"below up 1"}));
}

// A node that leaves the running scene in the middle of a touch it claimed
// (removed, or covered by a pushed scene) has that touch cancelled at once,
// and the touch is over for it: back on stage, it gets neither its moves nor
// its end.
TEST_F(EventDispatcherTest, ATouchInProgressIsCancelledWhenItsNodeLeavesTheScene) {
    struct Case {
        const char* name;
        void (*leave)(Node* node);
        void (*comeBack)(Node* node, Scene* scene);
    };
    const Case cases[] = {
        {"removed and added again", [](Node* node) { node->removeFromParent(); },
         [](Node* node, Scene* stage) { stage->addChild(node); }},
        {"covered by a pushed scene",
         [](Node*) {
             director()->pushScene(Scene::create());
             step();
         },
         [](Node*, Scene*) {
             director()->popScene();
             step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The RefPtr keeps the node alive while it is removed from its parent.
        const RefPtr<Node> node(stageNode());
        logTouch(node.get(), "n");
        // The press makes the node's listener claim a touch, which the leave step must then
        // cancel.
        input().mouseButtonDown(0, INSIDE);

        c.leave(node.get());
        EXPECT_EQ(log, (Log{"n began", "n cancelled"}));
        c.comeBack(node.get(), scene);
        input().mouseMoved(ELSEWHERE);
        input().mouseButtonUp(0, ELSEWHERE);
        // The moves and release of the cancelled touch do not reach the node even though it is
        // back on stage.
        EXPECT_EQ(log, (Log{"n began", "n cancelled"}));

        pressMoveRelease(0, INSIDE);
        EXPECT_EQ(log, (Log{"n began", "n cancelled", "n began", "n moved", "n ended"})) << "it takes new touches";
        // The node is removed so that the next case starts with an empty scene.
        node->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, AListenerOffStageWaitsForItsNode) {
    Node* node = Node::create();
    logMouse(node, "n");
    // A listener bound to a node that is not in the scene receives nothing. It starts receiving
    // once the node is added.
    input().mouseButtonDown(1, INSIDE);
    EXPECT_TRUE(log.empty());
    scene->addChild(node);
    input().mouseButtonUp(1, INSIDE);
    EXPECT_EQ(log, (Log{"n up 1"}));
}

TEST_F(EventDispatcherTest, InvisibleNodesStillReceiveEvents) {
    Node* node = stageNode();
    node->setVisible(false);
    logMouse(node, "n");
    input().mouseButtonDown(1, INSIDE);
    EXPECT_EQ(log, (Log{"n down 1"}));
}

TEST_F(EventDispatcherTest, AListenerAddedDuringADispatchMissesThatEvent) {
    Node* node = stageNode();
    auto* adder = EventListenerMouse::create();
    // A new listener is added on the same node during the press dispatch. It first hears the
    // release.
    adder->onMouseDown = [this, node](EventMouse*) { logMouse(node, "added"); };
    dispatcher().addEventListenerWithSceneGraphPriority(adder, node);

    input().mouseButtonDown(1, INSIDE);
    EXPECT_TRUE(log.empty());
    input().mouseButtonUp(1, INSIDE);
    EXPECT_EQ(log, (Log{"added up 1"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringADispatchIsSkipped) {
    Node* back = stageNode();
    Node* front = stageNode();
    EventListenerMouse* victim = logMouse(back, "back");
    auto* remover = EventListenerMouse::create();
    // front was added after back, so it is in front and is called first. It removes back's
    // listener before back's turn comes.
    remover->onMouseDown = [this, victim](EventMouse*) {
        log.emplace_back("remover");
        dispatcher().removeEventListener(victim);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, front);

    input().mouseButtonDown(1, INSIDE);
    EXPECT_EQ(log, (Log{"remover"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedAndAddedAgainDuringADispatchIsCalledOnce) {
    Node* back = stageNode();
    EventListenerMouse* listener = logMouse(back, "back");
    // The extra reference keeps the listener alive while it is briefly removed.
    const RefPtr<EventListenerMouse> keep(listener);
    auto* juggler = EventListenerMouse::create();
    juggler->onMouseDown = [this, listener, back](EventMouse*) {
        dispatcher().removeEventListener(listener);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, back);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(juggler, stageNode());

    input().mouseButtonDown(1, INSIDE);
    log.clear();
    input().mouseButtonUp(1, INSIDE);
    // The release is logged exactly once, so re-adding the listener did not register it twice.
    EXPECT_EQ(log, (Log{"back up 1"}));
}

// The sanitizer build catches any use of the freed node or listener.
TEST_F(EventDispatcherTest, AHandlerMayDestroyItsOwnNodeOrItsParent) {
    for (const bool removeParent : {false, true}) {
        SCOPED_TRACE(removeParent);
        log.clear();
        Node* back = stageNode();
        logMouse(back, "back");
        Node* parent = stageNode();
        Node* node = stageNode(parent);
        step();  // the tree alone holds the nodes now
        auto* listener = EventListenerMouse::create();
        listener->onMouseDown = [this, node, parent, removeParent](EventMouse*) {
            log.emplace_back("removing");
            (removeParent ? parent : node)->removeFromParent();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        logMouse(parent, "parent");

        input().mouseButtonDown(1, INSIDE);
        // Removing the parent takes its own listener with it, so "parent down 1" is logged only
        // when just the child is removed.
        const Log expected =
            removeParent ? Log{"removing", "back down 1"} : Log{"removing", "parent down 1", "back down 1"};
        EXPECT_EQ(log, expected);
        back->removeFromParent();
        // When removeParent is true the parent has already left the tree. The release frees the
        // held button for the next pass.
        if (!removeParent) parent->removeFromParent();
        input().mouseButtonUp(1, INSIDE);
    }
}

TEST_F(EventDispatcherTest, ASwallowingClaimHidesTheTouchFromListenersBehind) {
    Node* back = stageNode();
    Node* front = stageNode();
    logTouch(back, "back");
    EventListenerTouchOneByOne* frontListener = logTouch(front, "front");

    pressMoveRelease(0, INSIDE);
    // Without swallowing, the front listener runs first and the one behind still receives every
    // stage.
    EXPECT_EQ(log, (Log{"front began", "back began", "front moved", "back moved", "front ended", "back ended"}));

    log.clear();
    frontListener->setSwallowTouches(true);
    pressMoveRelease(0, INSIDE);
    EXPECT_EQ(log, (Log{"front began", "front moved", "front ended"}));
}

TEST_F(EventDispatcherTest, OnlyClaimersGetTheMovesAndTheEnd) {
    logTouch(stageNode(), "claims");
    logTouch(stageNode(), "declines", false);
    pressMoveRelease(0, INSIDE);
    // "declines" is in front and so begins first, but it returned false and therefore receives
    // neither the moves nor the end.
    EXPECT_EQ(log, (Log{"declines began", "claims began", "claims moved", "claims ended"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedInItsOwnBeganNeitherClaimsNorSwallows) {
    logTouch(stageNode(), "back");
    auto* quitter = EventListenerTouchOneByOne::create();
    quitter->setSwallowTouches(true);
    quitter->onTouchBegan = [this, quitter](Touch*, Event*) {
        // The listener removes itself before returning true. That claim counts for nothing, so its
        // swallowing does not hide the touch from back.
        dispatcher().removeEventListener(quitter);
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(quitter, stageNode());
    pressMoveRelease(0, INSIDE);
    EXPECT_EQ(log, (Log{"back began", "back moved", "back ended"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
    logMouse(stageNode(), "back");
    auto* stopper = EventListenerMouse::create();
    // Stopping propagation in the front listener ends the dispatch, so the listener behind is
    // never called.
    stopper->onMouseDown = [](EventMouse* e) { e->stopPropagation(); };
    dispatcher().addEventListenerWithSceneGraphPriority(stopper, stageNode());
    input().mouseButtonDown(1, INSIDE);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, AHeldKeyDoesNotRepeat) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event*) { log.push_back("pressed " + std::to_string(int(code))); };
    keys->onKeyReleased = [this](KeyCode code, Event*) { log.push_back("released " + std::to_string(int(code))); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, stageNode());
    const std::string f2 = std::to_string(static_cast<int>(KeyCode::KEY_F2));

    input().keyDown(KeyCode::KEY_F2);
    // A second keyDown for a key already held produces no second press. The press after the keyUp
    // is reported again.
    input().keyDown(KeyCode::KEY_F2);
    input().keyUp(KeyCode::KEY_F2);
    input().keyDown(KeyCode::KEY_F2);
    EXPECT_EQ(log, (Log{"pressed " + f2, "released " + f2, "pressed " + f2}));
}

TEST_F(EventDispatcherTest, ADisabledDispatcherDropsEverything) {
    logMouse(stageNode(), "n");
    dispatcher().setEnabled(false);
    input().mouseButtonDown(1, INSIDE);
    dispatcher().setEnabled(true);
    input().mouseButtonUp(1, INSIDE);
    // The press made while the dispatcher was disabled is lost, but the release after it is
    // re-enabled is delivered.
    EXPECT_EQ(log, (Log{"n up 1"}));
}

}  // namespace
}  // namespace engine
