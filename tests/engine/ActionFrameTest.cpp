// Actions inside the director's frame: stepped before per-frame updates,
// paused with their node, kept or dropped when it leaves the stage.

#include <gmock/gmock.h>

#include "engine/actions/MoveBy.h"
#include "engine/nodes/Scene.h"

#include "tests/support/SceneTest.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

// Quarter-second frames keep the positions round.
constexpr float QUARTER_SEC = 0.25F;

// Each test gets a fresh node that is not yet on the stage, so the test decides whether and when
// it goes on the scene.
class ActionFrame : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Created after the base setup and deliberately not added to the scene here.
        node.reset(Node::create());
    }

    void TearDown() override {
        // The fixture's reference is dropped before the base teardown runs its own cleanup.
        node.reset();
        SceneTest::TearDown();
    }

    // One second to move 100 units right: x = 100 × elapsed.
    static void startMoving(Node* target) { target->runAction(MoveBy::create(1.0F, {100, 0})); }

    RefPtr<Node> node;
};

// Logs x on every update, so a test can tell whether a frame's action step came before or after
// the update.
class PositionLogger : public Node {
public:
    void update(float /*dt*/) override { xs.push_back(getPositionX()); }
    std::vector<float> xs;
};

// Actions are stepped first, so the log reads 0, 25, 50. The first step shows the start and uses
// no time, and each later quarter-second adds 25. If updates ran first, the log would lag one
// frame and read 0, 0, 25.
TEST_F(ActionFrame, ActionsAreSteppedBeforeUpdatesInTheSameFrame) {
    auto* logger = createAutoreleased<PositionLogger>();
    scene->addChild(logger);
    logger->scheduleUpdate();
    startMoving(logger);
    step(3, QUARTER_SEC);
    EXPECT_THAT(logger->xs, ElementsAre(0.0F, 25.0F, 50.0F));
}

// Off stage, the two frames change nothing. After addChild, the first frame is the action's start
// step, which uses no time, and the second adds 0.25 × 100 = 25.
TEST_F(ActionFrame, ActionRunOffStageWaitsUntilTheNodeEnters) {
    startMoving(node.get());
    step(1, QUARTER_SEC);
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    scene->addChild(node.get());
    step(1, QUARTER_SEC);
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25) << "first step on entering, then one frame's move";
}

// Worked trace: the start step, then 25. The paused frame keeps 25, and the resumed frame adds
// only its own quarter, giving 50. The paused frame's time is not made up later.
TEST_F(ActionFrame, PausedNodeKeepsItsActionsStillUntilResumed) {
    scene->addChild(node.get());
    startMoving(node.get());
    step(1, QUARTER_SEC);
    step(1, QUARTER_SEC);
    node->pause();
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    node->resume();
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

// The first frame is the start step (x = 0). The paused frame moves nothing, and the resumed frame
// adds 25.
TEST_F(ActionFrame, PausedDirectorStepsNoAction) {
    scene->addChild(node.get());
    startMoving(node.get());
    step(1, QUARTER_SEC);
    Director::getInstance()->pause();
    step(1, QUARTER_SEC);
    Director::getInstance()->resume();
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
}

// Without cleanup the action survives (one still running) but does not move off stage. Because it
// had already started, re-adding it needs no second start step: the next frame goes straight from
// 25 to 50.
TEST_F(ActionFrame, RemovedWithoutCleanupTheActionsWaitAndGoOnWhenAddedBack) {
    scene->addChild(node.get());
    startMoving(node.get());
    step(1, QUARTER_SEC);
    step(1, QUARTER_SEC);
    node->removeFromParentAndCleanup(false);
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    scene->addChild(node.get());
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

// removeFromParent cleans up by default, so the count drops to 0 at once. Re-adding the node
// revives nothing, and x stays at the 0 shown by the only step taken.
TEST_F(ActionFrame, RemovedWithCleanupTheActionsAreGone) {
    scene->addChild(node.get());
    startMoving(node.get());
    step(1, QUARTER_SEC);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    scene->addChild(node.get());
    step(1, QUARTER_SEC);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

}  // namespace
