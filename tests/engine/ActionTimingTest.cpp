// When an action is first stepped, what each step shows, and when it ends.

#include <gmock/gmock.h>

#include "engine/actions/DelayTime.h"

#include "ActionProbes.h"
#include "tests/support/ActionTest.h"

namespace {

using namespace engine;
using engine::actiontest::TimeProbe;
using test_support::ActionTest;
using ::testing::ElementsAre;
using ::testing::FloatEq;

using ActionTiming = ActionTest;

// The first step shows t = 0, so four quarter-second steps only reach 0.75. The fifth reaches 1,
// calls stop once and removes the action.
TEST_F(ActionTiming, FirstStepShowsTheStartAndUsesNoTimeSoTheEndComesOneFrameLate) {
    auto* probe = run(TimeProbe::create(1.0F));
    for (int i = 0; i < 4; ++i) step(1, 0.25F);
    EXPECT_THAT(probe->times, ElementsAre(0.0F, 0.25F, 0.5F, 0.75F));
    EXPECT_EQ(probe->stops, 0);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 1U);

    step(1, 0.25F);
    EXPECT_THAT(probe->times, ElementsAre(0.0F, 0.25F, 0.5F, 0.75F, 1.0F));
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

// run binds the target at once but updates nothing before a step.
TEST_F(ActionTiming, StartValuesAreTakenWhenTheActionIsRun) {
    auto* probe = run(TimeProbe::create(1.0F));
    EXPECT_TRUE(probe->times.empty()) << "nothing is shown before the next pass";
    EXPECT_EQ(probe->getTarget(), node.get());
}

// Elapsed time past the duration is clamped, so the update gets 1 rather than 5.
TEST_F(ActionTiming, ALongFrameEndsTheActionAtItsEndState) {
    auto* probe = run(TimeProbe::create(1.0F));
    step(1, 0.1F);
    step(1, 5.0F);
    EXPECT_THAT(probe->times, ElementsAre(0.0F, 1.0F));
    EXPECT_EQ(probe->stops, 1);
}

// The first step shows t = 0 and the next frame shows the end and stops, so even zero time spans
// two frames.
TEST_F(ActionTiming, ZeroDurationShowsItsStartOneFrameBeforeItsEnd) {
    auto* probe = run(TimeProbe::create(0.0F));
    step(1, 1.0F / 60);
    EXPECT_THAT(probe->times, ElementsAre(0.0F));
    step(1, 1.0F / 60);
    EXPECT_THAT(probe->times, ElementsAre(0.0F, 1.0F));
    EXPECT_EQ(probe->stops, 1);
}

// Fires once on its first step and is then removed, so the second step logs nothing.
TEST_F(ActionTiming, InstantActionRunsOnItsFirstStep) {
    run(say("x"));
    EXPECT_EQ(log, "");
    step(1, 1.0F / 60);
    EXPECT_EQ(log, "x");
    step(1, 1.0F / 60);
    EXPECT_EQ(log, "x");
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

// stop() is only called when an action ends on its own; removing it early skips it.
TEST_F(ActionTiming, StoppingEarlyDoesNotCallStop) {
    auto* removedOne = run(TimeProbe::create(1.0F));
    auto* removedAll = run(TimeProbe::create(1.0F));
    step(1, 0.25F);
    node->stopAction(removedOne);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 1U);
    node->stopAllActions();
    EXPECT_EQ(removedOne->stops + removedAll->stops, 0);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

// The paused frames add no time, so the resumed frame only advances from 0 to 0.25.
TEST_F(ActionTiming, PausedTargetDoesNotAdvanceUntilResumed) {
    auto* probe = run(TimeProbe::create(1.0F));
    step(1, 0.25F);
    manager().pauseTarget(node.get());
    step(1, 0.25F);
    step(1, 0.25F);
    manager().resumeTarget(node.get());
    step(1, 0.25F);
    EXPECT_THAT(probe->times, ElementsAre(0.0F, 0.25F));
}

// Removing by tag does not call stop either.
TEST_F(ActionTiming, TaggedActionCanBeFoundAndStopped) {
    auto* probe = run(TimeProbe::create(1.0F));
    probe->setTag(7);
    EXPECT_EQ(manager().getActionByTag(7, node.get()), probe);
    manager().removeActionByTag(7, node.get());
    EXPECT_EQ(manager().getActionByTag(7, node.get()), nullptr);
    EXPECT_EQ(probe->stops, 0);
}

}  // namespace
