// Each action's state half-way and at its end, from a given start state.

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/Easing.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

#include "tests/support/ActionTest.h"

namespace {

using namespace engine;
using test_support::ActionTest;

// An absolute tolerance for positions and scales. Opacity is an integer and is compared exactly.
constexpr float TOLERANCE = 1e-3F;

// The node state every case checks. The defaults are unscaled and fully opaque, so the helpers
// below only set what a case is about.
struct Look {
    Vec2 position;
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    float scaleZ = 1.0F;
    int opacity = 255;
};

// Used to print the actual look next to a failed expectation.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "position (" << look.position.x << ", " << look.position.y << "), scale (" << look.scaleX << ", "
               << look.scaleY << ", " << look.scaleZ << "), opacity " << look.opacity;
}

// Floats must match within TOLERANCE, but opacity must match exactly. A byte truncation such as
// 127.5 becoming 127 is therefore checked precisely.
bool near(const Look& a, const Look& b) {
    auto close = [](float x, float y) { return std::abs(x - y) < TOLERANCE; };
    return close(a.position.x, b.position.x) && close(a.position.y, b.position.y) && close(a.scaleX, b.scaleX) &&
           close(a.scaleY, b.scaleY) && close(a.scaleZ, b.scaleZ) && a.opacity == b.opacity;
}

Look lookOf(const Node& node) {
    return {node.getPosition(), node.getScaleX(), node.getScaleY(), node.getScaleZ(), node.getOpacity()};
}

// X and Y go through setScale and depth is set separately. The opacity is narrowed to a byte;
// every case stays within 0..255.
void give(Node& node, const Look& look) {
    node.setPosition(look.position);
    node.setScale(look.scaleX, look.scaleY);
    node.setScaleZ(look.scaleZ);
    node.setOpacity(static_cast<std::uint8_t>(look.opacity));
}

Look at(float x, float y, int opacity = 255) { return {{x, y}, 1, 1, 1, opacity}; }
Look scaled(float x, float y, float z) { return {Vec2::ZERO, x, y, z, 255}; }
Look opaque(int opacity) { return at(0, 0, opacity); }

// make is a factory, so each instantiation builds its own fresh one-second action. start is
// applied to the node before the action runs.
struct IntervalCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;  // lasts one second
    Look start;
    Look halfway;
    Look end;
};

// Worked numbers for the unlabelled rows. ScaleTo(1,4,0) from 2,2,2 gives x 2→4 (3 half-way), y
// 2→0 (1) and z 2→1 (1.5). FadeIn from 0 is 127.5 half-way, truncated to 127. From 200 it is
// 227.5, giving 227. FadeOut from 100 is 50. FadeTo 201 from 100 is 150.5, giving 150.
const IntervalCase INTERVAL_CASES[] = {
    {"MoveBy",
     [] {
         // (10, 20) plus half of (100, −40) is (60, 0).
         return MoveBy::create(1, {100, -40});
     },
     at(10, 20), at(60, 0), at(110, -20)},
    {"MoveTo",
     [] {
         // Interpolates from the start state: x 10→110 is 60 half-way, and y 20→220 is 120.
         return MoveTo::create(1, {110, 220});
     },
     at(10, 20), at(60, 120), at(110, 220)},
    {"JumpBy one hop is at its peak half-way",
     [] {
         // A single hop of height 50 is at its top at t = 0.5, while x has covered half of 100.
         return JumpBy::create(1, {100, 0}, 50, 1);
     },
     at(0, 0), at(50, 50), at(100, 0)},
    {"JumpBy two hops is on the ground half-way",
     [] {
         // At t = 0.5 the first of two hops has just landed, so the hop adds nothing and y is the
         // linear 20.
         return JumpBy::create(1, {0, 40}, 30, 2);
     },
     at(5, 0), at(5, 20), at(5, 40)},
    {"ScaleTo one value scales all three axes", [] { return ScaleTo::create(1, 3); }, scaled(1, 1, 1), scaled(2, 2, 2),
     scaled(3, 3, 3)},
    {"ScaleTo two values ends the depth at 1", [] { return ScaleTo::create(1, 4, 0); }, scaled(2, 2, 2),
     scaled(3, 1, 1.5F), scaled(4, 0, 1)},
    {"FadeIn from transparent truncates to a byte", [] { return FadeIn::create(1); }, opaque(0), opaque(127),
     opaque(255)},
    {"FadeIn starts from the current opacity", [] { return FadeIn::create(1); }, opaque(200), opaque(227), opaque(255)},
    {"FadeOut", [] { return FadeOut::create(1); }, opaque(255), opaque(127), opaque(0)},
    {"FadeOut starts from the current opacity", [] { return FadeOut::create(1); }, opaque(100), opaque(50), opaque(0)},
    {"FadeTo", [] { return FadeTo::create(1, 201); }, opaque(100), opaque(150), opaque(201)},
    {"DelayTime changes nothing", [] { return DelayTime::create(1); }, at(7, 8), at(7, 8), at(7, 8)},
    {"EaseSineOut",
     [] {
         // sineOut(0.5) = sin(π/4) ≈ 0.70711, so 70.7107.
         return EaseSineOut::create(MoveBy::create(1, {100, 0}));
     },
     at(0, 0), at(70.7107F, 0), at(100, 0)},
    {"EaseSineIn",
     [] {
         // sineIn(0.5) = 1 − cos(π/4) ≈ 0.29289.
         return EaseSineIn::create(MoveBy::create(1, {100, 0}));
     },
     at(0, 0), at(29.2893F, 0), at(100, 0)},
    {"EaseSineInOut",
     [] {
         // The in-out curve is symmetric, so half-way in time is half-way in space.
         return EaseSineInOut::create(MoveBy::create(1, {100, 0}));
     },
     at(0, 0), at(50, 0), at(100, 0)},
    {"Sequence of two moves",
     [] {
         // Half-way, the first half-second move has just ended and the second has not yet moved.
         return Sequence::create(MoveBy::create(0.5F, {100, 0}), MoveBy::create(0.5F, {0, 100}));
     },
     at(0, 0), at(100, 0), at(100, 100)},
    {"Spawn ends its shorter part early",
     [] {
         // The spawn lasts as long as its longest part. The 0.5 s fade has already reached 0 at
         // the half-way point.
         return Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5F));
     },
     at(0, 0, 255), at(50, 0, 0), at(100, 0, 0)},
    {"Repeat",
     [] {
         // Four 0.25 s rounds. Half-way, two rounds are done: 2 × 10 = 20.
         return Repeat::create(MoveBy::create(0.25F, {10, 0}), 4);
     },
     at(0, 0), at(20, 0), at(40, 0)},
    {"Ease of a sequence eases the whole",
     [] {
         // The eased time is 0.29289, which falls inside the first half-second move. 0.29289 / 0.5
         // ≈ 0.58579 of 100 gives 58.5786, with y still 0.
         return EaseSineIn::create(Sequence::create(MoveBy::create(0.5F, {100, 0}), MoveBy::create(0.5F, {0, 100})));
     },
     at(0, 0), at(58.5786F, 0), at(100, 100)},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.name; }

class ActionIntervals : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ActionIntervals, HalfWayAndEndStates) {
    const IntervalCase& c = GetParam();
    // Set before run, so actions that read their starting values, such as MoveTo and the fades,
    // start from this look.
    give(*node, c.start);
    FiniteTimeAction* action = run(c.make());
    // The half-way state is taken at 0.5 s, so the assertion stops a case whose action is not one
    // second long.
    ASSERT_FLOAT_EQ(action->getDuration(), 1.0F);

    // Three 0.5 s steps therefore show t = 0, 0.5 and 1.
    step(1, 0.5F);  // the first step shows the start state and uses no time
    EXPECT_PRED2(near, lookOf(*node), c.start) << lookOf(*node);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), c.halfway) << lookOf(*node);
    // Still running half-way; after the end step the manager holds nothing for the node.
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 1U);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), c.end) << lookOf(*node);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node.get()), 0U);
}

// Keeps only letters and digits, so "JumpBy one hop is at its peak half-way" becomes
// "JumpByonehopisatitspeakhalfway". The char is cast to unsigned char because std::isalnum on a
// negative value is undefined.
std::string caseName(const ::testing::TestParamInfo<IntervalCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionIntervals, ::testing::ValuesIn(INTERVAL_CASES), caseName);

// Moves stack: whatever else moves the node shifts a move's path.
class ActionStacking : public ActionTest {
protected:
    // Both actions run on the fixture node, in the given order.
    void runBoth(FiniteTimeAction* a, FiniteTimeAction* b) {
        run(a);
        run(b);
    }
};

// Each move adds its own share every frame: half-way (50, 0) + (0, 25).
TEST_F(ActionStacking, MovesAddUp) {
    runBoth(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 50}));
    step(1, 0.5F);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), at(50, 25)) << lookOf(*node);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), at(100, 50)) << lookOf(*node);
}

// The MoveTo's straight path to (110, 10) is shifted up by the MoveBy's 40. One full-second frame
// after the start step ends both actions.
TEST_F(ActionStacking, MoveToWithAMoveByEndsOffsetByTheMove) {
    node->setPosition(10, 10);
    runBoth(MoveTo::create(1, {110, 10}), MoveBy::create(1, {0, 40}));
    step(1, 0.5F);
    step(1, 1.0F);
    EXPECT_PRED2(near, lookOf(*node), at(110, 50)) << lookOf(*node);
}

// Half-way, the jump's peak of 50 plus the move's 10 gives y = 60. At the end the jump is back on
// the ground, leaving only the move's 20.
TEST_F(ActionStacking, JumpWithAMoveByAddsUp) {
    runBoth(JumpBy::create(1, {100, 0}, 50, 1), MoveBy::create(1, {0, 20}));
    step(1, 0.5F);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), at(50, 60)) << lookOf(*node);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), at(100, 20)) << lookOf(*node);
}

// The move keeps adding its remaining 50 along x from wherever the node now is. The y of 30 set by
// hand stays.
TEST_F(ActionStacking, SetPositionDuringAMoveShiftsItsPath) {
    run(MoveBy::create(1, {100, 0}));
    step(1, 0.5F);
    step(1, 0.5F);
    node->setPositionY(30);
    step(1, 0.5F);
    EXPECT_PRED2(near, lookOf(*node), at(100, 30)) << lookOf(*node);
}

struct CurveCase {
    const char* name;
    float (*curve)(float);
    float quarter;
    float half;
};

// Expected values at a quarter: 1 − cos(π/8), sin(π/8) and (1 − cos(π/4)) / 2.
TEST(ActionEasing, CurvesAreFixedAtTheEndsAndShapedBetween) {
    const CurveCase cases[] = {
        {"sineIn", easing::sineIn, 0.0761205F, 0.2928932F},
        {"sineOut", easing::sineOut, 0.3826834F, 0.7071068F},
        {"sineInOut", easing::sineInOut, 0.1464466F, 0.5F},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.0F), 0.0F, 1e-6F);
        EXPECT_NEAR(c.curve(0.25F), c.quarter, 1e-6F);
        EXPECT_NEAR(c.curve(0.5F), c.half, 1e-6F);
        EXPECT_NEAR(c.curve(1.0F), 1.0F, 1e-6F);
    }
}

}  // namespace
