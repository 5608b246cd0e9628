// The one way the game makes a sprite from a frame's name, and its two
// answers for a frame the sheets do not hold.
#include <gtest/gtest.h>

#include "../support/EngineFixture.h"
#include "../support/MissingFrame.h"
#include "common/SharedFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {

constexpr const char* FRAME = "GAMELOGO.png";

class SharedFrameCacheTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sharedFrameCache = engine::SpriteFrameCache::getInstance();
        ASSERT_TRUE(sharedFrameCache->addSpriteFramesWithFile("PicLib.plist", "PicLib.picture"));
    }
};

TEST_F(SharedFrameCacheTest, APresentFrameMakesASpriteShowingItWhicheverTheAnswer) {
    for (const IfFrameMissing ifMissing : {IfFrameMissing::NO_SPRITE, IfFrameMissing::BLANK}) {
        const engine::Sprite* sprite = spriteFromFrame(FRAME, ifMissing);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrame(), sharedFrame(FRAME));
        EXPECT_GT(sprite->getContentSize().width, 0.0F);
    }
}

TEST_F(SharedFrameCacheTest, AMissingFrameGivesNoSpriteOrABlankOneAsAsked) {
    const test_support::MissingFrame missing(FRAME);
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
