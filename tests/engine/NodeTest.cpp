/*
 * Tests Node on SceneTest's running scene: bounding boxes under anchor, scale and rotation,
 * conversion between child and world space, and layers sized to the view. It also checks child
 * order by z-order and arrival, tag lookup, cascading opacity and colour, and enter, exit and
 * cleanup order through ProbeNode's log. Further tests cover timers across removal, actions that
 * remove their own node, and a node destroyed with timers still set. The parameterised suites
 * print each case by name and name each instance after it. The last test runs in a child process
 * because it needs a program where no director exists yet.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"

#include "tests/support/DesignSize.h"
#include "tests/support/ProbeNode.h"
#include "tests/support/RecordingView.h"
#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

using Log = std::vector<std::string>;

// Positions and sizes are compared within 1e-3, so boxes of rotated nodes built from sine and
// cosine need not match exactly.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3F);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3F);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3F);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3F);
}

// Holds the event strings that ProbeNode appends.
class NodeTest : public SceneTest {
protected:
    Log log;
};

struct BoxCase {
    const char* name;
    Size content;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 position;
    Vec2 scale;
    float rotation;
    Rect expected;
};

// Test names, not bytes, in failure messages.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// Each case sets content, anchor, the anchor-ignore flag, position, scale and rotation, then
// checks the box in the parent's space.
class BoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, InTheParentsSpace) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.content);
    node->setAnchorPoint(c.anchor);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    expectRect(node->getBoundingBox(), c.expected);
}

// Worked numbers: a centred 40×40 anchor at (100, 100) starts at 100 - 20 = 80; scaled by 2 it is
// 80 wide from 100 - 40 = 60. With the anchor ignored, the corner is at 100, the pivot at 120, and
// scale 2 gives 120 - 40 = 80. A quarter turn of 40×20 gives 20×40 centred at 100, so the corner
// is (90, 80). A mirrored scale of -1 keeps the box.
INSTANTIATE_TEST_SUITE_P(
    Node, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"BottomLeftAnchor", {100, 50}, {0, 0}, false, {10, 20}, {1, 1}, 0, {10, 20, 100, 50}},
        BoxCase{"CentredAnchor", {40, 40}, {0.5F, 0.5F}, false, {100, 100}, {1, 1}, 0, {80, 80, 40, 40}},
        BoxCase{"ScaledAboutTheAnchor", {40, 40}, {0.5F, 0.5F}, false, {100, 100}, {2, 2}, 0, {60, 60, 80, 80}},
        BoxCase{"MirroredKeepsItsBox", {40, 40}, {0.5F, 0.5F}, false, {100, 100}, {-1, 1}, 0, {80, 80, 40, 40}},
        BoxCase{"IgnoredAnchorPutsTheCornerAtThePosition",
                {40, 40},
                {0.5F, 0.5F},
                true,
                {100, 100},
                {1, 1},
                0,
                {100, 100, 40, 40}},
        // Still pivots about the anchor, which sits at (120, 120).
        BoxCase{"IgnoredAnchorStillScalesAboutTheAnchor",
                {40, 40},
                {0.5F, 0.5F},
                true,
                {100, 100},
                {2, 2},
                0,
                {80, 80, 80, 80}},
        BoxCase{"QuarterTurn", {40, 20}, {0.5F, 0.5F}, false, {100, 100}, {1, 1}, 90, {90, 80, 20, 40}}),
    [](const ::testing::TestParamInfo<BoxCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The parent is 100×100, anchored middle at (200, 200) and scaled by 2, so its bottom-left corner
// is at (100, 100). The child at (10, 5) lands at (120, 110). Going back, (130, 130) is 30 units
// into the parent, which is 15 after halving, minus (10, 5) gives (5, 10).
TEST_F(NodeTest, ChildPositionsStartAtTheParentsBottomLeftCorner) {
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 100));
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setPosition(200, 200);
    parent->setScale(2.0F);
    Node* child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    scene->addChild(parent);

    const Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_FLOAT_EQ(world.x, 100.0F + 20.0F);
    EXPECT_FLOAT_EQ(world.y, 100.0F + 10.0F);
    const Vec2 back = child->convertToNodeSpace(Vec2(130, 130));
    EXPECT_FLOAT_EQ(back.x, 5.0F);
    EXPECT_FLOAT_EQ(back.y, 10.0F);
}

// The scene is as large as the design size the view was made with.
TEST_F(NodeTest, LayersAndScenesFillTheViewFromTheOrigin) {
    // For each size a fresh RecordingView is installed, and a Layer created afterwards takes the
    // visible size and sits at the origin.
    expectRect(scene->getBoundingBox(), Rect(Vec2::ZERO, DESIGN_SIZE));
    for (const Size& size : {DESIGN_SIZE, Size(640.0F, 480.0F)}) {
        RecordingView* view = RecordingView::create();
        view->designSize = size;
        director()->setOpenGLView(view);
        Layer* layer = Layer::create();
        EXPECT_EQ(director()->getVisibleSize(), size);
        EXPECT_EQ(layer->getContentSize(), size);
        expectRect(layer->getBoundingBox(), Rect(Vec2::ZERO, size));
    }
}

// After sorting: c at z -1 first, then a and b at z 0 in arrival order, then d at z 1. Setting a's
// unchanged z-order keeps the order, while moving a to z 1 places it after d.
TEST_F(NodeTest, ChildrenSortByZOrderThenArrivalWhenDrawnOrDispatched) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a);
    scene->addChild(b, 0);
    scene->addChild(c, -1);
    scene->addChild(d, 1);
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{a, b, c, d})) << "sorting waits for the next draw";
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, a, b, d}));

    a->setLocalZOrder(0);
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, a, b, d})) << "the same z-order changes nothing";
    a->setLocalZOrder(1);
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, b, d, a})) << "a new z-order arrives last";
}

// The tagged node keeps 7 from setTag, the retagged node gets 7 from the three-argument add, and
// the other node's 5 is overwritten by 9. Before sorting the tagged node comes first; sorting puts
// the retagged node (z 0) ahead of it (z 3), so lookup then returns the retagged node.
TEST_F(NodeTest, OnlyTheThreeArgumentAddChildSetsTheTag) {
    Node* tagged = Node::create();
    tagged->setTag(7);
    scene->addChild(tagged, 3);
    Node* retagged = Node::create();
    scene->addChild(retagged, 0, 7);
    Node* other = Node::create();
    other->setTag(5);
    scene->addChild(other, 0, 9);

    EXPECT_EQ(scene->getChildByTag(7), tagged) << "the first in the current order";
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildByTag(7), retagged);
    EXPECT_EQ(scene->getChildByTag(9), other);
    EXPECT_EQ(scene->getChildByTag(5), nullptr);
}

struct CascadeCase {
    const char* name;
    bool grandparentCascades;
    bool parentCascades;
    std::uint8_t childOpacity;
    std::uint8_t expectedChild;
};

// Test names, not bytes, in failure messages.
void PrintTo(const CascadeCase& c, std::ostream* out) { *out << c.name; }

class CascadeOpacityTest : public NodeTest, public ::testing::WithParamInterface<CascadeCase> {};

// Grandparent 200, parent 128: a displayed value multiplies only through
// cascading links.
TEST_P(CascadeOpacityTest, DisplayedOpacity) {
    const CascadeCase& c = GetParam();
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setCascadeOpacityEnabled(c.grandparentCascades);
    parent->setCascadeOpacityEnabled(c.parentCascades);
    grandparent->setOpacity(200);
    parent->setOpacity(128);
    child->setOpacity(c.childOpacity);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedChild);
    // The child's own opacity is untouched; only the displayed value is multiplied.
    EXPECT_EQ(child->getOpacity(), c.childOpacity);
}

// Worked numbers: ParentOnly gives 255 × 128/255 = 128; ParentOnlyHalfChild gives 128 × 128/255,
// about 64; Both gives 200 × 128/255, about 100. GrandparentOnly stops at the non-cascading
// parent, so the child shows its own 255.
INSTANTIATE_TEST_SUITE_P(Node, CascadeOpacityTest,
                         ::testing::Values(CascadeCase{"NoCascade", false, false, 255, 255},
                                           CascadeCase{"ParentOnly", false, true, 255, 128},
                                           CascadeCase{"ParentOnlyHalfChild", false, true, 128, 64},
                                           CascadeCase{"Both", true, true, 255, 100},
                                           CascadeCase{"GrandparentOnlyStopsAtTheParent", true, false, 255, 255}),
                         [](const ::testing::TestParamInfo<CascadeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// A child added to a cascading parent takes 100 and the colour at once. Turning off the opacity
// cascade returns the child's displayed opacity to its own 255, while colour still cascades until
// its own switch is turned off, which leaves white.
TEST_F(NodeTest, CascadeFollowsTheTreeAsItChanges) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(100);
    parent->setColor(Color3B(255, 0, 128));
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 100) << "a new child takes the parent's value";
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "turning cascade off frees the children";
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

// On entry, children run before their parent for both enter and finish. On removal, every child
// exits before the parent, then cleanup follows in the same order.
TEST_F(NodeTest, SubtreesEnterChildrenFirstAndLateChildrenEnterOnAdd) {
    ProbeNode* parent = ProbeNode::create("parent", &log);
    parent->addChild(ProbeNode::create("child", &log));
    scene->addChild(parent);
    EXPECT_EQ(log, (Log{"enter:child", "enter:parent", "finish:child", "finish:parent"}));

    log.clear();
    parent->addChild(ProbeNode::create("late", &log));
    EXPECT_EQ(log, (Log{"enter:late", "finish:late"}));

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (Log{"exit:child", "exit:late", "exit:parent", "cleanup:child", "cleanup:late", "cleanup:parent"}));
}

// Two frames give one tick here, the baseline for later counts. Removal without cleanup pauses the
// timer for three frames, and two frames back in the scene add two ticks. Plain removal cleans up,
// so re-adding brings no ticks.
TEST_F(NodeTest, RemovalWithoutCleanupKeepsTimersPausedUntilTheNodeReturns) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    step(2);
    ASSERT_EQ(ticks, 1);

    // The holder adds a reference so the node survives while it is out of the tree.
    const RefPtr<Node> holder(node);
    node->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(ticks, 1);
    scene->addChild(node);
    step(2);
    EXPECT_EQ(ticks, 3);

    node->removeFromParent();
    scene->addChild(node);
    step(2);
    EXPECT_EQ(ticks, 3) << "cleanup dropped the timer";
}

// A callback removes the node or its parent during the action. The delayed second callback must
// never run, and the node's scheduled update must not fail either.
TEST_F(NodeTest, AnActionCallbackMayRemoveItsOwnNodeOrItsParent) {
    for (const bool removeParent : {false, true}) {
        SCOPED_TRACE(removeParent);
        Node* parent = Node::create();
        Node* node = Node::create();
        parent->addChild(node);
        scene->addChild(parent);
        step();
        int later = 0;
        node->runAction(Sequence::create(CallFunc::create([=] { (removeParent ? parent : node)->removeFromParent(); }),
                                         DelayTime::create(0.0F), CallFunc::create([&] { ++later; })));
        node->scheduleUpdate();
        step(3);
        EXPECT_EQ(later, 0);
        EXPECT_EQ(scene->getChildrenCount(), removeParent ? 0U : 1U);
        // This empties the scene for the second pass of the loop.
        scene->removeAllChildren();
    }
}

// Removed without cleanup, the node keeps paused timers and listeners; when
// it is destroyed they must go with it.
TEST_F(NodeTest, ADestroyedNodeTakesItsTimersAndListenersWithIt) {
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([](float) { FAIL() << "timer of a destroyed node"; }, "t");
    node->scheduleUpdate();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(EventListenerMouse::create(), node);
    step();

    // Only the scene owns the node, so removal destroys it. The address is kept only for scheduler
    // lookups, and the frames afterwards show the failing timer never fires.
    const void* address = node;
    node->removeFromParentAndCleanup(false);
    Scheduler* scheduler = director()->getScheduler();
    EXPECT_FALSE(scheduler->isScheduled("t", address));
    EXPECT_FALSE(scheduler->isUpdateScheduled(address));
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0U);
    step(3);
}

// A node keeps its timers in the director's loop: scheduling before there is
// one stops the program with the fix instead of losing the timer.
TEST(NodeBeforeDirector, StopsTheProgramNamingTheFix) {
    // A fresh process, so that no earlier test has made the director.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parentheses are escaped because the message is matched as a regular expression.
    EXPECT_DEATH(Node::create()->scheduleUpdate(), "call Director::getInstance\\(\\) first");
}

}  // namespace
}  // namespace engine
