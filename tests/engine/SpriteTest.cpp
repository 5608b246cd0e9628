/*
 * Checks sprite frames loaded from an in-memory plist sheet and how sprites draw them through a
 * recording renderer. Every test starts with both caches emptied, and the fixture then loads SHEET
 * onto a blank 128 × 128 texture. drawAlone adds one sprite to the scene, steps a frame and
 * returns the single draw that was recorded. The tests cover lookup by name, loading from resource
 * files, refused sheets, trimmed and rotated frames, cropping with a texture rect, and a sprite
 * with no frame.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"

#include "tests/support/BlankTexture.h"
#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

// Compares each edge with EXPECT_FLOAT_EQ rather than comparing the rects whole, so a failure
// shows which coordinate differs and small float rounding is tolerated.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.getMinX(), expected.getMinX());
    EXPECT_FLOAT_EQ(actual.getMinY(), expected.getMinY());
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

// A sheet of one 40 × 40 cell, one trimmed 30 × 20 image of 50 × 40 shifted
// right and up, and one 30 × 10 image stored turned a quarter clockwise.
constexpr const char* SHEET = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>Cell.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{40,40}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{40,40}}</string>
      <key>sourceSize</key><string>{40,40}</string>
    </dict>
    <key>Trimmed.png</key>
    <dict>
      <key>frame</key><string>{{40,0},{30,20}}</string>
      <key>offset</key><string>{4,-3}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{14,13},{30,20}}</string>
      <key>sourceSize</key><string>{50,40}</string>
    </dict>
    <key>Turned.png</key>
    <dict>
      <key>frame</key><string>{{0,40},{30,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{0,0},{30,10}}</string>
      <key>sourceSize</key><string>{30,10}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>ignored.png</string>
  </dict>
</dict>
</plist>
)";

class SpriteTest : public SceneTest {
protected:
    void SetUp() override {
        // The frame and texture caches are singletons that live across tests. They are emptied
        // before the base setup; otherwise frames left by an earlier test would still resolve by
        // name, and the count of 3 checked later would not hold.
        cache().removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        SceneTest::SetUp();
        texture.reset(BlankTexture::create(128, 128));
        // The sheet is bound to the texture passed here. ASSERT stops the test at once if SHEET
        // fails to parse, because every later lookup depends on it.
        ASSERT_TRUE(cache().addSpriteFramesWithContent(SHEET, texture.get()));
        // Kept as a pointer so the tests can read the recorder's draws after stepping.
        renderer = &record();
    }
    void TearDown() override {
        // Empties the caches again before the texture is released, so no cached frame is left
        // pointing at it.
        cache().removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        texture.reset();
        SceneTest::TearDown();
    }

    static SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }

    // Draws the sprite alone and returns what the renderer got.
    RecordingRenderer::Draw drawAlone(Sprite* sprite) {
        // A sprite is expected to produce exactly one draw. The count is only EXPECTed, so if
        // nothing is drawn, at(0) throws std::out_of_range rather than returning garbage.
        scene->addChild(sprite);
        step();
        EXPECT_EQ(renderer->draws.size(), 1U);
        return renderer->draws.at(0);
    }

    // Held by RefPtr so the texture stays alive while the cached frames refer to it.
    RefPtr<BlankTexture> texture;
    RecordingRenderer* renderer = nullptr;
};

TEST_F(SpriteTest, FramesComeFromTheSheetByName) {
    SpriteFrame* trimmed = cache().getSpriteFrameByName("Trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // These are the Trimmed.png entry's values: rect {{40,0},{30,20}}, offset {4,-3} and source
    // size {50,40}.
    expectRect(trimmed->getRect(), Rect(40, 0, 30, 20));
    EXPECT_EQ(trimmed->getOffset(), Vec2(4, -3));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(50, 40));
    EXPECT_FALSE(trimmed->isRotated());
    EXPECT_TRUE(cache().getSpriteFrameByName("Turned.png")->isRotated());
    // Exactly the three sheet entries, because SetUp emptied the cache first.
    EXPECT_EQ(cache().getSpriteFrameCount(), 3U);
}

// The game's own sheet, with its texture named explicitly.
TEST_F(SpriteTest, TheGamesSheetLoadsFromTheResources) {
    // Points file lookups at the test resources so the relative names below resolve there.
    FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
    ASSERT_TRUE(cache().addSpriteFramesWithFile("PicLib.plist", "PicLib.picture"));
    SpriteFrame* cell = cache().getSpriteFrameByName("Mine_Close.png");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getOriginalSize(), Size(40, 40));
    // addImage hands back the texture already cached under that name, so equality shows the sheet
    // used the texture that was named.
    EXPECT_EQ(cell->getTexture(), TextureCache::getInstance()->addImage("PicLib.picture"));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache().addSpriteFramesWithFile("NoSuchSheet.plist", "PicLib.picture"));
    // A sheet that cannot be read fails, and the error on stderr names the file.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("NoSuchSheet.plist"), std::string::npos);
}

TEST_F(SpriteTest, AnUnknownFrameIsNullAndNamedOnStderr) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache().getSpriteFrameByName("Missing.png"), nullptr);
    // A null frame gives a null sprite rather than an empty one.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Missing.png"), std::string::npos);
}

TEST_F(SpriteTest, MalformedSheetsAreRefused) {
    // Three kinds of refused input: an empty text, "frames" given as an array instead of a dict,
    // and a document cut off before it closes. SCOPED_TRACE shows which one failed.
    for (const char* text : {"", "<plist><dict><key>frames</key><array/></dict></plist>", "<plist><dict>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(cache().addSpriteFramesWithContent(text, texture.get()));
    }
}

TEST_F(SpriteTest, DrawsItsFrameWithItsDisplayedColourAtItsPlace) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Cell.png");
    sprite->setPosition(100, 100);
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(128);
    const auto draw = drawAlone(sprite);
    EXPECT_EQ(draw.texture, texture.get());
    expectRect(draw.source, Rect(0, 0, 40, 40));
    // The default anchor is the middle, so the 40 × 40 frame at (100, 100) spans 80 to 120 on both
    // axes.
    expectRect(draw.bounds(), Rect(80, 80, 40, 40));
    // The colour and the opacity arrive together as one RGBA tint: (200, 100, 50) with alpha 128.
    EXPECT_EQ(draw.tint, Color4B(200, 100, 50, 128));
}

// The visible pixels sit where they were in the untrimmed image:
// ((50 − 30) / 2 + 4, (40 − 20) / 2 − 3) from its bottom-left corner.
TEST_F(SpriteTest, ATrimmedFrameKeepsItsUntrimmedSizeAndPlace) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Trimmed.png");
    // The content size is the untrimmed 50 × 40, not the 30 × 20 stored region.
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));
    // With the anchor at the bottom-left, the node's origin is the untrimmed image's corner, so
    // the expected bounds below are measured from it.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const auto draw = drawAlone(sprite);
    expectRect(draw.bounds(), Rect(14, 7, 30, 20));
}

TEST_F(SpriteTest, ARotatedFrameIsDrawnUpright) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Turned.png");
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const auto draw = drawAlone(sprite);
    // The stored region is read with its sides swapped: 10 wide and 30 high at (0, 40).
    expectRect(draw.source, Rect(0, 40, 10, 30));
    // Drawn upright, it covers the frame's 30 × 10 size again.
    expectRect(draw.bounds(), Rect(0, 0, 30, 10));
    // Turned clockwise, the image's top-left corner went to the stored
    // region's top-right corner; drawn, it is back at the top-left.
    const Vec2 storedTopRight = draw.nodeToScene.apply(Vec2(draw.quadSize.width, draw.quadSize.height));
    EXPECT_NEAR(storedTopRight.x, 0.0F, 1e-4F);
    EXPECT_NEAR(storedTopRight.y, 10.0F, 1e-4F);
}

TEST_F(SpriteTest, ANewFrameBringsItsSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Cell.png");
    sprite->setSpriteFrame(cache().getSpriteFrameByName("Trimmed.png"));
    // Changing the frame also changes the content size to that frame's untrimmed size.
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));
    EXPECT_EQ(sprite->getSpriteFrame(), cache().getSpriteFrameByName("Trimmed.png"));

    ::testing::internal::CaptureStderr();
    // A null frame is reported on stderr, and the sprite keeps the frame it had.
    sprite->setSpriteFrame(nullptr);
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(sprite->getSpriteFrame(), cache().getSpriteFrameByName("Trimmed.png"));
}

TEST_F(SpriteTest, ATextureRectCropsInsteadOfScaling) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Cell.png");
    sprite->setAnchorPoint(Vec2(0.0F, 0.5F));
    const Rect full = sprite->getTextureRect();
    sprite->setTextureRect(Rect(full.origin.x, full.origin.y, 15, full.size.height));
    // Only the width changes, to 15; the height stays 40.
    EXPECT_EQ(sprite->getContentSize(), Size(15, 40));
    const auto draw = drawAlone(sprite);
    // The source rect shrinks with the content, so the texture is cut off rather than squeezed.
    expectRect(draw.source, Rect(0, 0, 15, 40));
    // With anchor (0, 0.5) and height 40, the sprite spans y −20 to 20.
    expectRect(draw.bounds(), Rect(0, -20, 15, 40));
}

TEST_F(SpriteTest, AnEmptySpriteDrawsNothing) {
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    step();
    // A sprite with no frame records no draw at all.
    EXPECT_TRUE(renderer->draws.empty());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

}  // namespace
}  // namespace engine
