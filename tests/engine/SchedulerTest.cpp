/*
 * Pins down the scheduler's per-frame contract as seen through the director: the order of actions,
 * updates and timers in a frame, when timers fire and with what elapsed time, how
 * getSecondsUntilDue tells an idle loop how long to sleep, calls queued from other threads, and
 * what callbacks may do to the node tree. Time advances only through step(), and framesWithCalls
 * turns growth of the calls vector into 1-based frame numbers. UpdateProbe records updates into
 * log. Steps of EXACT_FRAME_SEC keep accumulated times exact, so expected elapsed values are
 * written as multiples of 1/64.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Node.h"

#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

// Exactly representable in binary, so sums of it are exact.
constexpr float EXACT_FRAME_SEC = 1.0F / 64.0F;

// Logs its update() and the frame it runs in.
class UpdateProbe : public Node {
public:
    // The node comes back autoreleased, so the caller must add it to the tree or hold it in a
    // RefPtr before the pool drains.
    static UpdateProbe* create(std::string name, std::vector<std::string>* log) {
        auto* node = createAutoreleased<UpdateProbe>();
        node->name_ = std::move(name);
        node->log_ = log;
        return node;
    }
    void update(float /*dt*/) override {
        log_->push_back("update:" + name_);
        // The hook runs after the log entry, so anything it does shows up after this node's own
        // update line; an empty hook is skipped.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class SchedulerTest : public SceneTest {
protected:
    // Steps `frames` frames and returns the (1-based) frames in which
    // `calls` grew.
    static std::vector<int> framesWithCalls(int frames, float dtSec, const std::vector<float>& calls) {
        std::vector<int> result;
        // Counting starts from the current size, so calls made before the first step are not
        // attributed to any frame.
        std::size_t seen = calls.size();
        for (int frame = 1; frame <= frames; ++frame) {
            step(1, dtSec);
            // A frame that adds several calls is still listed once.
            if (calls.size() != seen) result.push_back(frame);
            seen = calls.size();
        }
        return result;
    }

    // The node is attached to the running scene because, as the off-stage test shows, detached
    // nodes neither tick nor accumulate time.
    Node* stageNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    std::vector<float> calls;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, AFrameStepsActionsThenUpdatesThenTimers) {
    UpdateProbe* node = UpdateProbe::create("n", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    // With no interval given, the timer runs on every frame after its first, initialising tick.
    node->schedule([this](float) { log.emplace_back("timer"); }, "t");
    node->runAction(CallFunc::create([this] { log.emplace_back("action"); }));

    step();
    // In frame one the action and the update run, but the new timer only initialises; from frame
    // two it runs after the update.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update:n"})) << "a timer's first tick only initialises";
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"update:n", "timer"}));
}

// The wait getSecondsUntilDue reports when nothing can become due without outside input.
constexpr float NEVER = std::numeric_limits<float>::infinity();

// The application's loop sleeps until the director's deadline: just before
// it no timer has fired, just after it one has.
TEST_F(SchedulerTest, TimersAreDueWhenTheirIntervalOrDelayRunsOut) {
    // Each deadline is probed by stepping to 2 ms short of it and then 2 ms past it.
    constexpr float MARGIN_SEC = 0.002F;
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER) << "nothing scheduled: only input can change anything";
    Node* node = stageNode();
    int clockTicks = 0;
    int onceCalls = 0;
    node->schedule([&clockTicks](float) { ++clockTicks; }, 0.1F, "clock");
    node->scheduleOnce([&onceCalls](float) { ++onceCalls; }, 0.25F, "once");
    // The wait drops to 0.1 after the 1/64 frame that runs both initialising ticks, then to 0.1 −
    // 0.03 = 0.07 after a 0.03 s frame; the one-shot, 0.22 from its deadline at that point, does
    // not set the minimum.
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F) << "a new timer's initialising tick is due at once";
    step(1, EXACT_FRAME_SEC);
    EXPECT_FLOAT_EQ(director()->getSecondsUntilDue(), 0.1F);
    step(1, 0.03F);
    EXPECT_FLOAT_EQ(director()->getSecondsUntilDue(), 0.07F);

    // The clock's deadlines come about 0.1 s apart, with the one-shot's 0.25 s falling between the
    // clock's second and third ticks, so four waits yield three clock ticks and one one-shot call.
    for (int wait = 0; wait < 4; ++wait) {
        const float dueSec = director()->getSecondsUntilDue();
        const int before = clockTicks + onceCalls;
        step(1, dueSec - MARGIN_SEC);
        EXPECT_EQ(clockTicks + onceCalls, before) << "fired before its time, wait " << wait;
        step(1, 2.0F * MARGIN_SEC);
        EXPECT_GT(clockTicks + onceCalls, before) << "not fired at its time, wait " << wait;
    }
    EXPECT_EQ(clockTicks, 3);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_LE(director()->getSecondsUntilDue(), 0.1F) << "the clock goes on after the one-shot has gone";
}

TEST_F(SchedulerTest, OnlyEveryFrameUpdatesKeepTheLoopTicking) {
    UpdateProbe* reader = UpdateProbe::create("reader", &log);
    scene->addChild(reader);
    // OnWake updates run on frames that happen, but they do not make the loop wake for them.
    reader->scheduleUpdate(UpdatePace::OnWake);
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER);
    step();
    EXPECT_EQ(log, std::vector<std::string>{"update:reader"}) << "it still runs on the frames that happen";

    UpdateProbe* mover = UpdateProbe::create("mover", &log);
    scene->addChild(mover);
    mover->scheduleUpdate();
    // An every-frame update makes the loop due at once, unless its node or the director is paused.
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F);
    mover->pause();
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER) << "a paused node's update is not due";
    mover->resume();
    director()->pause();
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER) << "nothing runs while the director is paused";
    director()->resume();
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F);
    // Scheduling the update again with OnWake replaces the every-frame pace.
    mover->scheduleUpdate(UpdatePace::OnWake);
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER) << "scheduling again changes the pace";
}

// A writer's thread hands its news to the loop: the calls wait for the next
// frame, run there in the order given, on the loop's thread, and each wakes
// a sleeping loop.
TEST_F(SchedulerTest, CallsFromAnotherThreadRunAtTheNextFrameOnTheLoopsThread) {
    Scheduler& scheduler = *director()->getScheduler();
    std::atomic<int> wakes = 0;
    // The waker counts how often the scheduler asks a sleeping loop to wake.
    scheduler.setWaker([&wakes] { ++wakes; });
    std::vector<std::thread::id> ranOn;
    // The thread is joined before any check, so both calls are queued by the time the test looks.
    std::thread([&] {
        for (const char* name : {"first", "second"}) {
            // The name is captured by value because the loop variable is gone by the time the call
            // runs on the next frame.
            scheduler.performFunctionInMainThread([&, name] {
                log.emplace_back(name);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    }).join();
    // One wake for each queued call.
    EXPECT_EQ(wakes, 2);
    EXPECT_TRUE(log.empty()) << "nothing runs before the frame";
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F) << "a queued call is due at once";
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Both calls ran on the test's own thread, the one that steps the loop.
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(2, std::this_thread::get_id()));
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER) << "run once, and gone";
    // The waker captures a local counter by reference, so it is cleared before that counter goes
    // out of scope.
    scheduler.setWaker(nullptr);
}

TEST_F(SchedulerTest, ASceneSwitchOrAnEndIsDueAtOnce) {
    director()->replaceScene(Scene::create());
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F);
    step();
    // Once the switch frame has run, nothing is left due; an end request is then due at once, just
    // like the switch.
    EXPECT_EQ(director()->getSecondsUntilDue(), NEVER);
    director()->end();
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInRegistrationOrder) {
    UpdateProbe* late = UpdateProbe::create("late", &log);
    UpdateProbe* first = UpdateProbe::create("first", &log);
    UpdateProbe* second = UpdateProbe::create("second", &log);
    UpdateProbe* early = UpdateProbe::create("early", &log);
    // Nodes are added in the order late, first, second, early, so only the priorities can produce
    // the expected order.
    for (Node* node :
         {static_cast<Node*>(late), static_cast<Node*>(first), static_cast<Node*>(second), static_cast<Node*>(early)}) {
        scene->addChild(node);
    }
    late->scheduleUpdateWithPriority(1);
    first->scheduleUpdate();
    second->scheduleUpdate();
    early->scheduleUpdateWithPriority(-1);

    step();
    // Lower priorities run first; the two updates that keep scheduleUpdate's default rank between
    // −1 and 1 and keep their registration order.
    EXPECT_EQ(log, (std::vector<std::string>{"update:early", "update:first", "update:second", "update:late"}));
}

// A single interval case: the frame length, the timer's interval, the 1-based frames expected to
// fire, and the elapsed time passed to each of those calls.
struct IntervalCase {
    const char* name;
    float dtSec;
    float intervalSec;
    std::vector<int> firingFrames;
    float argumentSec;
};

// Test names, not bytes, in failure messages.
void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.name; }

class IntervalTimerTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

// The first tick only initialises; afterwards a timer fires at most once a
// frame with the accumulated time and drops the remainder.
TEST_P(IntervalTimerTest, FiresOnTheseFramesWithTheElapsedTime) {
    const IntervalCase& c = GetParam();
    // The timer is registered before any stepping, so frame 1 holds its initialising tick.
    stageNode()->schedule([this](float elapsed) { calls.push_back(elapsed); }, c.intervalSec, "tick");

    EXPECT_EQ(framesWithCalls(60, c.dtSec, calls), c.firingFrames);
    // Because any remainder is dropped, every firing carries the same elapsed time.
    for (const float elapsed : calls) EXPECT_FLOAT_EQ(elapsed, c.argumentSec);
}

// Returns first, first + period, … up to and including last; for example (7, 6, 60) gives 7, 13,
// …, 55.
std::vector<int> everyNthFrame(int first, int period, int last) {
    std::vector<int> frames;
    for (int frame = first; frame <= last; frame += period) frames.push_back(frame);
    return frames;
}

// At 0.25 s per frame each frame passes the 0.1 s interval, yet the timer fires once per frame
// with 0.25 rather than catching up. A zero interval fires every frame from frame 2 with the frame
// time. Test names are taken from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, IntervalTimerTest,
    ::testing::Values(
        // 6 × (1/60) reaches 0.1 in float arithmetic.
        IntervalCase{"TenthOfASecondAtSixtyFps", 1.0F / 60.0F, 0.1F, everyNthFrame(7, 6, 60), 0.1F},
        // 0.1 s is 6.4 frames of 1/64: seven frames pass between firings.
        IntervalCase{"TenthOfASecondAtSixtyFourFps", EXACT_FRAME_SEC, 0.1F, everyNthFrame(8, 7, 60), 7.0F / 64.0F},
        IntervalCase{"LongFramesFireOnceEach", 0.25F, 0.1F, everyNthFrame(2, 1, 60), 0.25F},
        IntervalCase{"IntervalZeroFiresEveryFrame", EXACT_FRAME_SEC, 0.0F, everyNthFrame(2, 1, 60), EXACT_FRAME_SEC}),
    [](const ::testing::TestParamInfo<IntervalCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SchedulerTest, ScheduleOnceFiresOnceWhenTheDelayIsReached) {
    struct Case {
        float delaySec;
        int frame;
        float argumentSec;
    };
    // The 0.05 s delay is 3.2 frames of 1/64: frames 2 to 4 sum to 3/64 ≈ 0.047, which is short of
    // it, and frame 5 reaches 4/64 = 0.0625 and fires.
    for (const Case& c : {Case{0.0F, 2, EXACT_FRAME_SEC}, Case{0.05F, 5, 4.0F / 64.0F}}) {
        SCOPED_TRACE(c.delaySec);
        calls.clear();
        Node* node = stageNode();
        node->scheduleOnce([this](float elapsed) { calls.push_back(elapsed); }, c.delaySec, "once");
        EXPECT_EQ(framesWithCalls(20, EXACT_FRAME_SEC, calls), std::vector<int>{c.frame});
        EXPECT_FLOAT_EQ(calls.at(0), c.argumentSec);
        // After it fires, the one-shot no longer holds its key.
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

// A delayed first call keeps the time past the delay; later calls reset it.
TEST_F(SchedulerTest, RepeatWithDelayCallsRepeatPlusOneTimes) {
    Node* node = stageNode();
    node->schedule([this](float elapsed) { calls.push_back(elapsed); }, 0.05F, 2, 0.04F, "repeat");
    // Frame 1 initialises. Frames 2 to 4 reach 3/64 ≈ 0.047 ≥ 0.04 and fire, keeping 0.006875.
    // Frames 5 to 7 add 3/64 to make ≈ 0.054 ≥ 0.05, fire, and reset to zero. Frames 8 to 11 are
    // then needed to pass 0.05 again, giving the third call, that is repeat 2 plus one.
    EXPECT_EQ(framesWithCalls(30, EXACT_FRAME_SEC, calls), (std::vector<int>{4, 7, 11}));
    EXPECT_FALSE(node->isScheduled("repeat"));
}

TEST_F(SchedulerTest, ReArmingFromInsideTheCallbackIsLostUnlessUnscheduledFirst) {
    Node* lost = stageNode();
    // The function refers to itself by reference, which holds because it lives until the end of
    // the test.
    std::function<void(float)> rearmLost = [&](float elapsed) {
        calls.push_back(elapsed);
        // The firing one-shot still holds the key "again", so this scheduling adds no new timer,
        // and the one-shot is gone after it runs; only frame 2 fires.
        lost->scheduleOnce(rearmLost, 0.0F, "again");
    };
    lost->scheduleOnce(rearmLost, 0.0F, "again");
    EXPECT_EQ(framesWithCalls(5, EXACT_FRAME_SEC, calls), std::vector<int>{2});

    calls.clear();
    Node* rearmed = stageNode();
    std::function<void(float)> rearm = [&](float elapsed) {
        calls.push_back(elapsed);
        // Unscheduling first frees the key, so the new zero-delay one-shot is a fresh timer that
        // fires on each following frame.
        rearmed->unschedule("again");
        rearmed->scheduleOnce(rearm, 0.0F, "again");
    };
    rearmed->scheduleOnce(rearm, 0.0F, "again");
    EXPECT_EQ(framesWithCalls(5, EXACT_FRAME_SEC, calls), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainOnlyChangesTheInterval) {
    Node* node = stageNode();
    node->schedule([this](float elapsed) { calls.push_back(elapsed); }, 1.0F, "slow");
    // Frame 1 initialises and frames 2 to 4 accumulate 3/64.
    step(4, EXACT_FRAME_SEC);
    node->schedule([this](float elapsed) { calls.push_back(elapsed * 1000.0F); }, 0.05F, "slow");
    // The existing entry keeps its callback and its 3/64, and takes on only the 0.05 interval; one
    // more frame makes 4/64 ≥ 0.05, so it fires in the first of these frames and then falls short
    // in the next two.
    EXPECT_EQ(framesWithCalls(3, EXACT_FRAME_SEC, calls), std::vector<int>{1});
    EXPECT_FLOAT_EQ(calls.at(0), 4.0F / 64.0F) << "the first callback and its elapsed time are kept";
}

TEST_F(SchedulerTest, OffStageNodesNeitherTickNorAccumulate) {
    // Held in a RefPtr because the node is outside the tree while the pool drains during the first
    // steps.
    const RefPtr<UpdateProbe> node(UpdateProbe::create("n", &log));
    node->scheduleUpdate();
    node->schedule([this](float elapsed) { calls.push_back(elapsed); }, 0.0F, "t");
    step(10, EXACT_FRAME_SEC);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(calls.empty());

    scene->addChild(node.get());
    // The ten off-stage frames count for nothing: after attaching, frame 1 is the timer's
    // initialising tick and frame 2 fires with a single frame's time. The update has no such first
    // tick, so it logs on both frames.
    EXPECT_EQ(framesWithCalls(2, EXACT_FRAME_SEC, calls), std::vector<int>{2});
    EXPECT_FLOAT_EQ(calls.at(0), EXACT_FRAME_SEC);
    EXPECT_EQ(log.size(), 2U);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfWithoutSkippingTheNextTimer) {
    Node* node = stageNode();
    node->schedule(
        [&](float) {
            log.emplace_back("first");
            node->unschedule("first");
        },
        "first");
    node->schedule([&](float) { log.emplace_back("second"); }, "second");
    step(3);
    // Frame 1 initialises both timers; in frame 2 "first" removes itself, yet "second" still runs
    // in that same pass; in frame 3 only "second" is left.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
}

// The destroyed node's timers and update must never be called again (the
// sanitizer build catches a call through a dangling pointer).
TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNodeOrItsParent) {
    struct Case {
        const char* name;
        bool removeParent;
    };
    for (const Case& c : {Case{"own node", false}, Case{"parent", true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        step();  // drains the pool: the tree alone holds the nodes
        Node* parent = stageNode();
        UpdateProbe* child = UpdateProbe::create("child", &log);
        parent->addChild(child);
        step();
        child->scheduleUpdate();
        child->schedule(
            [&, c](float) {
                log.emplace_back("timer");
                if (c.removeParent) {
                    parent->removeFromParent();
                } else {
                    child->removeFromParent();
                }
            },
            "remove");
        child->schedule([&](float) { log.emplace_back("later timer"); }, "later");
        step(4);
        // Frame 1 runs the update while the timers initialise; in frame 2 the update runs, then
        // the timer removes the node, so the later timer and any further updates never run.
        EXPECT_EQ(log, (std::vector<std::string>{"update:child", "update:child", "timer"}));
    }
}

TEST_F(SchedulerTest, AnUpdateMayRemoveANodeWhoseUpdateComesLater) {
    UpdateProbe* first = UpdateProbe::create("first", &log);
    UpdateProbe* second = UpdateProbe::create("second", &log);
    scene->addChild(first);
    scene->addChild(second);
    // The step lets the tree become the only holder, so the removal below destroys second.
    step();
    first->scheduleUpdate();
    second->scheduleUpdate();
    bool removed = false;
    first->onUpdate = [second, &removed] {
        // The flag limits the removal to the first update, since second is already out of the tree
        // afterwards.
        if (!removed) second->removeFromParent();
        removed = true;
    };
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update:first", "update:first"}));
}

// Two 0.1 s clocks started some milliseconds apart, run by a loop that
// sleeps exactly as long as the director asks: within the timer slack they
// share one wake, the earlier one running at most the slack late; further
// apart each wakes the loop on its own, on time.
struct PhaseCase {
    // How long after the first clock the second one starts, and whether the two clocks are
    // expected to share their wakes.
    float offsetSec;
    bool joined;
};

// Printed in milliseconds so that failure messages name the phase.
std::ostream& operator<<(std::ostream& out, const PhaseCase& phase) {
    return out << phase.offsetSec * 1000.0F << " ms apart";
}

class TimerSlackTest : public SchedulerTest, public testing::WithParamInterface<PhaseCase> {};

TEST_P(TimerSlackTest, ClocksWithinTheSlackShareTheirWakes) {
    constexpr float CLOCK_SEC = 0.1F;
    constexpr float RUN_SEC = 1.0F;
    constexpr float ROUNDING_SEC = 1e-4F;
    std::vector<float> first;
    std::vector<float> second;
    stageNode()->schedule([&first](float dt) { first.push_back(dt); }, CLOCK_SEC, "first");
    // A zero-length step runs the new clock's initialising tick without moving time forward.
    step(1, 0.0F);  // its initialising tick
    step(1, GetParam().offsetSec);
    stageNode()->schedule([&second](float dt) { second.push_back(dt); }, CLOCK_SEC, "second");
    step(1, 0.0F);

    int wakes = 0;
    // Simulates a loop that sleeps for exactly the reported wait, over one second of time,
    // counting its wakes.
    for (float elapsedSec = 0.0F; elapsedSec < RUN_SEC; ++wakes) {
        const float waitSec = director()->getSecondsUntilDue();
        // A zero wait here would keep the loop from advancing time, so the test stops at that
        // point.
        ASSERT_GT(waitSec, 0.0F) << "an idle loop must sleep";
        step(1, waitSec);
        elapsedSec += waitSec;
    }

    // Ten ticks of 0.1 s in one second; a clock may land one tick either way, depending on its
    // phase.
    const int clockTicks = static_cast<int>(RUN_SEC / CLOCK_SEC);
    EXPECT_NEAR(static_cast<int>(first.size()), clockTicks, 1);
    EXPECT_NEAR(static_cast<int>(second.size()), clockTicks, 1);
    if (GetParam().joined) {
        // Joined clocks need about one wake per period, so at most 11; separate clocks need a wake
        // each, so at least 19.
        EXPECT_LE(wakes, clockTicks + 1) << "one wake for both clocks";
    } else {
        EXPECT_GE(wakes, 2 * clockTicks - 1) << "a wake for each clock";
    }
    // A clock may run late only by the slack and only when it is joined, plus a small allowance
    // for float rounding.
    const float latestSec = CLOCK_SEC + (GetParam().joined ? Director::TIMER_SLACK_SEC : 0.0F) + ROUNDING_SEC;
    for (const std::vector<float>* clock : {&first, &second}) {
        for (const float dt : *clock) EXPECT_LE(dt, latestSec) << "a clock ran later than the slack allows";
    }
}

// The cases expect Director::TIMER_SLACK_SEC to fall between the 4 ms and 7 ms offsets.
INSTANTIATE_TEST_SUITE_P(Phases, TimerSlackTest,
                         testing::Values(PhaseCase{0.001F, true}, PhaseCase{0.004F, true}, PhaseCase{0.007F, false},
                                         PhaseCase{0.03F, false}));

}  // namespace
}  // namespace engine
