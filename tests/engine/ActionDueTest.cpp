// How long running actions leave everything as it is, which is how long the
// application's loop may sleep: just before that time nothing has changed,
// just after it the change has happened.

#include <functional>
#include <limits>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

#include "tests/support/ActionTest.h"

namespace {

using namespace engine;
using test_support::ActionTest;

// Well above float rounding over a few seconds of action time, well below
// any delay used here.
constexpr float MARGIN_SEC = 0.002F;

class ActionDue : public ActionTest {
protected:
    static float due() { return manager().getSecondsUntilDue(); }

    // Sleeps through `waits` quiet spans as the loop would, checking each
    // span's edges; returns the log.
    std::string sleepThrough(Action* action, int waits) {
        run(action);
        EXPECT_EQ(due(), 0.0F) << "a new action's first step is due at once";
        step(1, 0.0F);
        for (int wait = 0; wait < waits; ++wait) {
            const float quietSec = due();
            EXPECT_GT(quietSec, MARGIN_SEC) << "wait " << wait;
            if (quietSec <= MARGIN_SEC) break;
            const std::string before = log;
            step(1, quietSec - MARGIN_SEC);
            EXPECT_EQ(log, before) << "changed before the time it gave, in wait " << wait;
            step(1, 2.0F * MARGIN_SEC);
            EXPECT_NE(log, before) << "nothing changed at the time it gave, in wait " << wait;
        }
        return log;
    }
};

TEST_F(ActionDue, NothingRunningIsNeverDue) { EXPECT_EQ(due(), std::numeric_limits<float>::infinity()); }

TEST_F(ActionDue, DelaysInCompositesTellWhenTheirNextPartActs) {
    const struct {
        const char* name;
        std::function<Action*()> make;
        int waits;
        const char* log;
    } cases[] = {
        {"sequence of delays and calls",
         [this] { return Sequence::create(DelayTime::create(1.0F), say("a"), DelayTime::create(0.5F), say("b")); }, 2,
         "ab"},
        {"repeat", [this] { return Repeat::create(Sequence::create(DelayTime::create(0.3F), say("a")), 3); }, 3, "aaa"},
        {"spawn takes its earliest part",
         [this] {
             return Spawn::create(Sequence::create(DelayTime::create(0.2F), say("a")),
                                  Sequence::create(DelayTime::create(0.6F), say("b")));
         },
         2, "ab"},
        {"repeat forever",
         [this] { return RepeatForever::create(Sequence::create(DelayTime::create(0.25F), say("a"))); }, 4, "aaaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_EQ(sleepThrough(c.make(), c.waits), c.log);
        manager().removeAllActionsFromTarget(node.get());
    }
}

TEST_F(ActionDue, AContinuousActionIsDueEveryFrameOnceItRuns) {
    const Vec2 delta(60.0F, 0.0F);
    sleepThrough(Sequence::create(DelayTime::create(0.5F), say("moving"), MoveBy::create(0.1F, delta)), 1);
    EXPECT_EQ(log, "moving");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(due(), 0.0F);
        const float x = node->getPositionX();
        step(1, 1.0F / 60.0F);
        EXPECT_GT(node->getPositionX(), x);
    }
}

TEST_F(ActionDue, APausedTargetIsNeverDue) {
    run(MoveBy::create(1.0F, Vec2(10.0F, 0.0F)));
    step(1, 0.0F);
    manager().pauseTarget(node.get());
    EXPECT_EQ(due(), std::numeric_limits<float>::infinity());
    manager().resumeTarget(node.get());
    EXPECT_EQ(due(), 0.0F);
}

}  // namespace
