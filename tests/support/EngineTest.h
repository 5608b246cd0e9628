// The base of every test that touches the engine's singletons: the director
// is reset before and after each test, the autorelease pool drained, and the
// number of live objects at teardown must match the number at setup, so a
// node that outlives its test fails the test that leaked it.
//
// Time only moves when a test steps it: step() runs whole director frames,
// 1/60 s each unless the test asks for another length.
#pragma once

#include <cstddef>
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/InputRouter.h"

namespace test_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float FRAME_SEC = 1.0F / 60.0F;

    void SetUp() override {
        director()->reset();
        engine::AutoreleasePool::getInstance().clear();
        countLiveObjectsFromHere();
    }

    // Derived fixtures release what they hold before calling this.
    void TearDown() override {
        director()->reset();
        engine::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "objects outlived the test";
    }

    // Fixtures that keep objects for the whole test (a view, a warmed cache)
    // make them first, then count from here.
    void countLiveObjectsFromHere() {
        engine::AutoreleasePool::getInstance().clear();
        liveAtStart_ = engine::Ref::liveCount();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::InputRouter& input() { return *director()->getInputRouter(); }

    // Runs `frames` whole director frames of `dtSec` each.
    static void step(int frames = 1, float dtSec = FRAME_SEC) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dtSec);
    }
    // The whole frames of `frameSec` that make up `seconds`, rounded to the
    // nearest, for tests that think in game time.
    static int framesIn(float seconds, float frameSec = FRAME_SEC) {
        return static_cast<int>(seconds / frameSec + 0.5F);
    }

private:
    std::size_t liveAtStart_ = 0;
};

}  // namespace test_support
