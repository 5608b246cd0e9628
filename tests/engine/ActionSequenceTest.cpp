// Sequences hand the rest of a frame to their next part; spawns and repeats.

#include <gmock/gmock.h>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

#include "ActionProbes.h"
#include "tests/support/ActionTest.h"

namespace {

using namespace engine;
using engine::actiontest::TimeProbe;
using test_support::ActionTest;
using ::testing::ElementsAre;

using ActionSequence = ActionTest;

// Worked trace: the first step is time 0, so a fires. At 0.25 s the delay is half done. The 0.5 s
// step reaches 0.75 s: the delay ends at 0.5, b fires, and the move gets the remaining 0.25 of its
// 0.5 s, reaching 50. The next 0.25 ends the move at 100 and c fires. The last frame changes
// nothing.
TEST_F(ActionSequence, FrameByFrameEachPartTakesOverWhereThePreviousEnded) {
    run(Sequence::create(say("a"), DelayTime::create(0.5F), say("b"), MoveBy::create(0.5F, {100, 0}), say("c")));
    struct Step {
        float dtSec;
        const char* log;
        float x;
    };
    const Step steps[] = {
        {0.1F, "a", 0},    // first step: time 0, the leading call fires
        {0.25F, "a", 0},   //
        {0.5F, "ab", 50},  // crosses the delay's end: b, then the move gets 0.25 s
        {0.25F, "abc", 100}, {0.25F, "abc", 100},
    };
    for (const Step& next : steps) {
        step(1, next.dtSec);
        EXPECT_EQ(log, next.log);
        EXPECT_FLOAT_EQ(node->getPositionX(), next.x);
    }
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

// After the start step, 0.625 s covers the first move (x 10) and "x", then the second move (x 20)
// and "y". The last move gets the leftover 0.125 of its 0.5 s: 0.25 × 100 = 25.
TEST_F(ActionSequence, OneFrameCrossingSeveralBoundariesFinishesEveryCrossedPartOnce) {
    run(Sequence::create(MoveBy::create(0.25F, {10, 0}), say("x"), MoveBy::create(0.25F, {10, 0}), say("y"),
                         MoveBy::create(0.5F, {0, 100})));
    step(1, 0.1F);
    step(1, 0.625F);
    EXPECT_EQ(log, "xy");
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25) << "the last move starts with the frame's leftover 0.125 s";
    step(1, 1.0F);
    EXPECT_EQ(log, "xy");
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
}

// The first part is shown its end and stopped once before the second starts. The second gets the
// overshoot directly, 0.25 / 0.5 = 0.5, with no separate zero step.
TEST_F(ActionSequence, CrossedPartsShowTheirEndBeforeTheNextStarts) {
    auto* first = TimeProbe::create(0.5F);
    auto* second = TimeProbe::create(0.5F);
    run(Sequence::create(first, second));
    step(1, 0.1F);
    step(1, 0.75F);
    EXPECT_THAT(first->times, ElementsAre(0.0F, 1.0F));
    EXPECT_EQ(first->stops, 1);
    EXPECT_THAT(second->times, ElementsAre(0.5F));
}

// The zero delay shows its start on the first frame and ends on the next, so the call after it
// fires one frame later.
TEST_F(ActionSequence, ZeroDurationStarts) {
    struct Case {
        const char* name;
        FiniteTimeAction* (*make)(CallFunc* call);
        const char* afterFirstStep;
        const char* afterSecondStep;
    };
    const Case cases[] = {
        {"a leading call fires on the first step",
         [](CallFunc* call) -> FiniteTimeAction* { return Sequence::create(call, DelayTime::create(1)); }, "a", "a"},
        {"a call after a zero delay fires one frame later",
         [](CallFunc* call) -> FiniteTimeAction* { return Sequence::create(DelayTime::create(0), call); }, "", "a"},
        {"a lone call fires on the first step",
         [](CallFunc* call) -> FiniteTimeAction* { return Sequence::create(call); }, "a", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no actions and an empty log.
        node->stopAllActions();
        log.clear();
        run(c.make(say("a")));
        step(1, 1.0F / 60);
        EXPECT_EQ(log, c.afterFirstStep);
        step(1, 1.0F / 60);
        EXPECT_EQ(log, c.afterSecondStep);
    }
}

// The MoveTo reads its start only when the delay ends, so it starts from (0, 50) set during the
// delay. It still ends exactly at (100, 0).
TEST_F(ActionSequence, LaterPartsTakeTheirStartValuesWhenTheirTurnComes) {
    run(Sequence::create(DelayTime::create(0.5F), MoveTo::create(0.5F, {100, 0})));
    step(1, 0.1F);
    step(1, 0.25F);
    node->setPosition(0, 50);
    step(1, 0.5F);
    step(1, 0.5F);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
}

// A null anywhere in the parts makes create return nullptr instead of an action.
TEST_F(ActionSequence, NullPartMakesNoSequence) {
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
}

using ActionSpawn = ActionTest;

// Each part sees its own normalised time: 0.25 s is 0.5 of the short part's 0.5 s. The short part
// reaches 1 at 0.5 s, is stopped, and is then left alone. The long part ends on the fifth step.
TEST_F(ActionSpawn, PartsShareTheTimeAndTheSpawnLastsAsLongAsTheLongest) {
    auto* shortPart = TimeProbe::create(0.5F);
    auto* longPart = TimeProbe::create(1.0F);
    auto* spawn = run(Spawn::create(shortPart, longPart));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0F);
    for (int i = 0; i < 4; ++i) step(1, 0.25F);
    EXPECT_THAT(shortPart->times, ElementsAre(0.0F, 0.5F, 1.0F));
    EXPECT_EQ(shortPart->stops, 1);
    EXPECT_THAT(longPart->times, ElementsAre(0.0F, 0.25F, 0.5F, 0.75F));
    step(1, 0.25F);
    EXPECT_EQ(longPart->stops, 1);
    EXPECT_EQ(shortPart->times.size(), 3U) << "a finished part is not updated again";
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

using ActionRepeat = ActionTest;

// Three calls and no more, even with a second step.
TEST_F(ActionRepeat, CallsAnInstantActionExactlyTheGivenNumberOfTimes) {
    run(Repeat::create(say("x"), 3));
    step(1, 0.1F);
    step(1, 0.1F);
    EXPECT_EQ(log, "xxx");
}

// After the start step, 0.35 s ends rounds at 0.1, 0.2 and 0.3 s, giving three x. The 1.0 s step
// finishes the last two rounds and no more, and the action is removed.
TEST_F(ActionRepeat, OneLongFrameCanFinishSeveralRounds) {
    run(Repeat::create(Sequence::create(DelayTime::create(0.1F), say("x")), 5));
    step(1, 0.1F);
    step(1, 0.35F);
    EXPECT_EQ(log, "xxx");
    step(1, 1.0F);
    EXPECT_EQ(log, "xxxxx");
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

}  // namespace
