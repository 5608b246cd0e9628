// The one way the game makes a sprite from a frame's name, and its two
// answers for a frame the sheets do not hold.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"

#include "common/SharedFrameCache.h"

#include "../support/GameFixture.h"
#include "../support/MissingFrame.h"

namespace {

// A frame the game's sheet holds; the second test makes it missing for its own scope.
constexpr const char* FRAME = "GAMELOGO.png";

using SharedFrameCacheTest = test_support::GameFixture;

TEST_F(SharedFrameCacheTest, APresentFrameMakesASpriteShowingItWhicheverTheAnswer) {
    // Both answers give the same sprite when the frame exists; they differ only for a missing
    // frame.
    for (const IfFrameMissing ifMissing : {IfFrameMissing::NO_SPRITE, IfFrameMissing::BLANK}) {
        const engine::Sprite* sprite = spriteFromFrame(FRAME, ifMissing);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrame(), sharedFrame(FRAME));
        EXPECT_GT(sprite->getContentSize().width, 0.0F);
    }
}

TEST_F(SharedFrameCacheTest, AMissingFrameGivesNoSpriteOrABlankOneAsAsked) {
    const test_support::MissingFrame missing(FRAME);
    // Stderr is captured across all three lookups, so the check below shows only that the frame's
    // name is logged at least once, not by which call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sharedFrame(FRAME), nullptr);
    EXPECT_EQ(spriteFromFrame(FRAME, IfFrameMissing::NO_SPRITE), nullptr);
    const engine::Sprite* blank = spriteFromFrame(FRAME, IfFrameMissing::BLANK);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(FRAME), std::string::npos) << "the missing frame is named";
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getSpriteFrame(), nullptr);
    EXPECT_EQ(blank->getContentSize().width, 0.0F) << "it shows nothing and takes no room";
}

}  // namespace
