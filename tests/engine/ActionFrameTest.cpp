// Actions inside the director's frame: stepped before per-frame updates,
// paused with their node, kept or dropped when it leaves the stage.

#include "ActionTestFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Scene.h"

namespace {

using namespace engine;
using engine::actiontest::ActionTest;
using ::testing::ElementsAre;

constexpr float FRAME_SEC = 0.25F;

class ActionFrame : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        scene_.reset(Scene::create());
        Director::getInstance()->runWithScene(scene_.get());
        mainLoop();  // the scene takes over
    }

    void TearDown() override {
        scene_.reset();
        ActionTest::TearDown();
    }

    static void mainLoop() { Director::getInstance()->mainLoop(FRAME_SEC); }

    // One second to move 100 units right: x = 100 × elapsed.
    void startMoving(Node* target) { target->runAction(MoveBy::create(1.0F, {100, 0})); }

    RefPtr<Scene> scene_;
};

class PositionLogger : public Node {
public:
    void update(float /*dt*/) override { xs.push_back(getPositionX()); }
    std::vector<float> xs;
};

TEST_F(ActionFrame, ActionsAreSteppedBeforeUpdatesInTheSameFrame) {
    auto* logger = createAutoreleased<PositionLogger>();
    scene_->addChild(logger);
    logger->scheduleUpdate();
    startMoving(logger);
    for (int i = 0; i < 3; ++i) mainLoop();
    EXPECT_THAT(logger->xs, ElementsAre(0.0F, 25.0F, 50.0F));
}

TEST_F(ActionFrame, ActionRunOffStageWaitsUntilTheNodeEnters) {
    startMoving(node.get());
    mainLoop();
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    scene_->addChild(node.get());
    mainLoop();
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 25) << "first step on entering, then one frame's move";
}

TEST_F(ActionFrame, PausedNodeKeepsItsActionsStillUntilResumed) {
    scene_->addChild(node.get());
    startMoving(node.get());
    mainLoop();
    mainLoop();
    node->pause();
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    node->resume();
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionFrame, PausedDirectorStepsNoAction) {
    scene_->addChild(node.get());
    startMoving(node.get());
    mainLoop();
    Director::getInstance()->pause();
    mainLoop();
    Director::getInstance()->resume();
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
}

TEST_F(ActionFrame, RemovedWithoutCleanupTheActionsWaitAndGoOnWhenAddedBack) {
    scene_->addChild(node.get());
    startMoving(node.get());
    mainLoop();
    mainLoop();
    node->removeFromParentAndCleanup(false);
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    scene_->addChild(node.get());
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionFrame, RemovedWithCleanupTheActionsAreGone) {
    scene_->addChild(node.get());
    startMoving(node.get());
    mainLoop();
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    scene_->addChild(node.get());
    mainLoop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

}  // namespace
