// RepeatForever carries a step's overshoot into the next round, one round
// boundary per step at most.

#include <gmock/gmock.h>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include "ActionProbes.h"
#include "tests/support/ActionTest.h"

namespace {

using namespace engine;
using engine::actiontest::TimeProbe;
using test_support::ActionTest;
using ::testing::ElementsAre;

using ActionRepeatForever = ActionTest;

TEST_F(ActionRepeatForever, OvershootCarriesIntoTheNextRoundAfterTheEndIsShown) {
    auto* inner = TimeProbe::create(1.0F);
    run(RepeatForever::create(inner));
    step(1, 0.1F);
    step(1, 0.5F);
    step(1, 0.75F);
    EXPECT_THAT(inner->times, ElementsAre(0.0F, 0.5F, 1.0F, 0.25F));
    EXPECT_EQ(inner->stops, 0) << "restarting is not an end";
}

TEST_F(ActionRepeatForever, ALongStepCrossesOneBoundaryAndKeepsTheOvershootModuloThePeriod) {
    auto* inner = TimeProbe::create(1.0F);
    run(RepeatForever::create(inner));
    step(1, 0.1F);
    step(1, 3.5F);
    EXPECT_THAT(inner->times, ElementsAre(0.0F, 1.0F, 0.5F));
}

TEST_F(ActionRepeatForever, MovesKeepGoingFromWhereTheyEnded) {
    run(RepeatForever::create(MoveBy::create(1.0F, {100, 0})));
    step(1, 0.1F);
    step(1, 1.25F);
    EXPECT_FLOAT_EQ(node->getPositionX(), 125);
    step(1, 1.0F);
    EXPECT_FLOAT_EQ(node->getPositionX(), 225);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 1U);
}

TEST_F(ActionRepeatForever, PeriodIsKeptOnAverage) {
    // At 0.1 s frames, dropping the overshoot would stretch a 0.25 s period
    // to 0.3 s: 7 rounds in 2.1 s instead of 8.
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.25F), say("x"))));
    step(1, 0.1F);
    for (int i = 0; i < 21; ++i) step(1, 0.1F);
    EXPECT_EQ(log, std::string(8, 'x'));
}

}  // namespace
