// Animate: which frame a sprite shows as time goes, loops, and restoring the
// original frame only on natural completion.

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include "tests/support/ActionTest.h"
#include "tests/support/BlankTexture.h"

namespace {

using namespace engine;
using test_support::ActionTest;

using test_support::BlankTexture;

constexpr int FRAME_COUNT = 4;
constexpr float FRAME_DELAY_SEC = 0.25F;

class ActionAnimate : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        texture_.reset(BlankTexture::create(64, 64));
        original_.reset(makeFrame(1));
        for (int i = 0; i < FRAME_COUNT; ++i) frames_.emplace_back(makeFrame(10 + i));
        sprite_.reset(Sprite::create());
        sprite_->setSpriteFrame(original_.get());
    }

    void TearDown() override {
        sprite_.reset();
        frames_.clear();
        original_.reset();
        texture_.reset();
        ActionTest::TearDown();
    }

    // Frames differ in size, so the sprite's content size tells them apart too.
    SpriteFrame* makeFrame(int size) {
        const auto side = static_cast<float>(size);
        return SpriteFrame::create(texture_.get(), Rect(0, 0, side, side));
    }

    Animation* animation(unsigned int loops, bool restore = false) {
        std::vector<SpriteFrame*> frames;
        for (const auto& frame : frames_) frames.push_back(frame.get());
        return animationOf(frames, loops, restore);
    }

    // An idle cycle: out and back to where it began, so that a repeat's
    // restart shows nothing new.
    Animation* roundTrip() {
        std::vector<SpriteFrame*> frames;
        for (const auto& frame : frames_) frames.push_back(frame.get());
        frames.push_back(frames_.front().get());
        return animationOf(frames, 1, false);
    }

    static Animation* animationOf(const std::vector<SpriteFrame*>& frames, unsigned int loops, bool restore) {
        auto* result = Animation::createWithSpriteFrames(frames, FRAME_DELAY_SEC, loops);
        result->setRestoreOriginalFrame(restore);
        return result;
    }

    // Index of the frame shown, -1 for the original one.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->getSpriteFrame() == frames_[i].get()) return static_cast<int>(i);
        }
        return sprite_->getSpriteFrame() == original_.get() ? -1 : -2;
    }

    RefPtr<Sprite> sprite_;
    RefPtr<SpriteFrame> original_;
    std::vector<RefPtr<SpriteFrame>> frames_;

private:
    RefPtr<Texture2D> texture_;
};

struct AnimateStep {
    float dtSec;
    int frame;
};

TEST_F(ActionAnimate, FramesFollowTheirStartTimesAndTheLastOneShowsAtTheEnd) {
    auto* animate = run(Animate::create(animation(1)), sprite_.get());
    EXPECT_FLOAT_EQ(animate->getDuration(), FRAME_COUNT * FRAME_DELAY_SEC);
    const AnimateStep steps[] = {
        {0.1F, 0},   // the first step shows frame 0
        {0.2F, 0},   //
        {0.05F, 1},  // t = 0.25: frame 1 starts
        {0.5F, 3},   // frames 2 and 3 pass in one step
        {0.25F, 3},  // the end
    };
    for (const AnimateStep& next : steps) {
        step(1, next.dtSec);
        EXPECT_EQ(shown(), next.frame) << "after a step of " << next.dtSec << " s";
    }
    EXPECT_EQ(sprite_->getContentSize(), Size(13, 13)) << "the frame's size becomes the sprite's";
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(sprite_.get()), 0U);
}

TEST_F(ActionAnimate, EachLoopStartsAgainFromTheFirstFrame) {
    auto* animate = run(Animate::create(animation(2)), sprite_.get());
    EXPECT_FLOAT_EQ(animate->getDuration(), 2 * FRAME_COUNT * FRAME_DELAY_SEC);
    const AnimateStep steps[] = {{0.1F, 0}, {0.9F, 3}, {0.125F, 0}, {0.5F, 2}, {0.5F, 3}};
    for (const AnimateStep& next : steps) {
        step(1, next.dtSec);
        EXPECT_EQ(shown(), next.frame) << "after a step of " << next.dtSec << " s";
    }
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(sprite_.get()), 0U);
}

TEST_F(ActionAnimate, OriginalFrameComesBackOnlyWhenTheAnimationRunsToItsEnd) {
    run(Animate::create(animation(1, true)), sprite_.get());
    step(1, 0.1F);
    step(1, 0.5F);
    EXPECT_EQ(shown(), 2);
    step(1, 0.5F);
    EXPECT_EQ(shown(), -1);

    run(Animate::create(animation(1, true)), sprite_.get());
    step(1, 0.1F);
    step(1, 0.5F);
    sprite_->stopAllActions();
    step(1, 1.0F);
    EXPECT_EQ(shown(), 2) << "stopped early: no restore";
}

TEST_F(ActionAnimate, WithoutRestoreTheLastFrameStays) {
    run(Animate::create(animation(1)), sprite_.get());
    step(1, 0.1F);
    step(1, 2.0F);
    EXPECT_EQ(shown(), 3);
}

TEST_F(ActionAnimate, RepeatedForeverItCyclesThroughTheFrames) {
    run(RepeatForever::create(Animate::create(animation(1))), sprite_.get());
    const AnimateStep steps[] = {{0.1F, 0}, {0.75F, 3}, {0.5F, 1}, {0.5F, 3}, {0.25F, 0}};
    for (const AnimateStep& next : steps) {
        step(1, next.dtSec);
        EXPECT_EQ(shown(), next.frame) << "after a step of " << next.dtSec << " s";
    }
}

// The loop sleeps as long as an animation says its frame stays: just before
// that time the frame is the same, just after it the next one shows (the
// end's restore and a new loop's first frame included, unless that frame is
// already shown).
TEST_F(ActionAnimate, ItsFrameStaysExactlyAsLongAsItSays) {
    constexpr float MARGIN_SEC = 0.002F;
    const struct {
        const char* name;
        Action* action;
        int changes;
    } cases[] = {
        {"two loops, restored at the end", Animate::create(animation(2, true)), 2 * FRAME_COUNT},
        {"repeated forever", RepeatForever::create(Animate::create(animation(1))), 3 * FRAME_COUNT},
        // No wake at a round's end: the next round's second frame is the change.
        {"a round trip repeated forever", RepeatForever::create(Animate::create(roundTrip())), 3 * FRAME_COUNT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.action, sprite_.get());
        step(1, 0.0F);
        ASSERT_EQ(shown(), 0);
        for (int change = 0; change < c.changes; ++change) {
            const float quietSec = manager().getSecondsUntilDue();
            ASSERT_GT(quietSec, MARGIN_SEC) << "change " << change;
            const int before = shown();
            step(1, quietSec - MARGIN_SEC);
            ASSERT_EQ(shown(), before) << "changed early, change " << change;
            step(1, 2.0F * MARGIN_SEC);
            ASSERT_NE(shown(), before) << "did not change, change " << change;
        }
        sprite_->stopAllActions();
    }
}

}  // namespace
