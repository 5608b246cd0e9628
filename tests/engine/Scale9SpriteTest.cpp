/*
 * Checks the nine-slice sprite by drawing it into a recording renderer and comparing each piece's
 * source rectangle in the texture with its bounds on screen. Every sprite comes from make, built
 * on the 30 × 30 frame of a blank 256 × 256 texture, then sized and drawn with an identity
 * transform, so bounds are in the sprite's own space. Further tests cover the starting size,
 * anchor and tint, and that a missing frame gives no sprite.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Scale9Sprite.h"

#include "tests/support/BlankTexture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingRenderer.h"

namespace engine {
namespace {

// A 30 × 30 image at (100, 200) in its texture.
constexpr Rect FRAME_RECT{100.0F, 200.0F, 30.0F, 30.0F};

class Scale9SpriteTest : public test_support::EngineTest {
protected:
    // The RefPtr keeps the autoreleased sprite alive for the whole test; zero insets give the
    // default split into thirds, as the first case shows.
    static RefPtr<Scale9Sprite> make(const Rect& capInsets = Rect::ZERO) {
        return RefPtr<Scale9Sprite>(Scale9Sprite::createWithSpriteFrame(
            SpriteFrame::create(test_support::BlankTexture::create(256, 256), FRAME_RECT), capInsets));
    }
    test_support::RecordingRenderer renderer;
};

struct Piece {
    Rect source;
    Rect onScreen;
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeEdgesAndCentreStretch) {
    struct Case {
        const char* name;
        Size size;
        Rect capInsets;
        std::vector<Piece> expected;  // top row first, left to right
    };
    // Thirds case: the 30-pixel frame gives 10-pixel cells, so at 300 × 60 the corners stay 10 ×
    // 10, the middle column stretches to 300 − 20 = 280 and the middle row to 60 − 20 = 40. Screen
    // y grows upward, so the top row sits at y = 50 while its source starts at y = 200. With
    // insets {4, 6, 20, 18} the right and bottom caps are 30 − 4 − 20 = 6 and 30 − 6 − 18 = 6,
    // which leaves a centre 100 − 4 − 6 = 90 wide.
    const std::vector<Case> cases = {
        {"thirds by default",
         {300.0F, 60.0F},
         Rect::ZERO,
         {{{100, 200, 10, 10}, {0, 50, 10, 10}},
          {{110, 200, 10, 10}, {10, 50, 280, 10}},
          {{120, 200, 10, 10}, {290, 50, 10, 10}},
          {{100, 210, 10, 10}, {0, 10, 10, 40}},
          {{110, 210, 10, 10}, {10, 10, 280, 40}},
          {{120, 210, 10, 10}, {290, 10, 10, 40}},
          {{100, 220, 10, 10}, {0, 0, 10, 10}},
          {{110, 220, 10, 10}, {10, 0, 280, 10}},
          {{120, 220, 10, 10}, {290, 0, 10, 10}}}},
        {"cap insets pick the centre cell",
         {100.0F, 30.0F},
         {4.0F, 6.0F, 20.0F, 18.0F},
         {{{100, 200, 4, 6}, {0, 24, 4, 6}},
          {{104, 200, 20, 6}, {4, 24, 90, 6}},
          {{124, 200, 6, 6}, {94, 24, 6, 6}},
          {{100, 206, 4, 18}, {0, 6, 4, 18}},
          {{104, 206, 20, 18}, {4, 6, 90, 18}},
          {{124, 206, 6, 18}, {94, 6, 6, 18}},
          {{100, 224, 4, 6}, {0, 0, 4, 6}},
          {{104, 224, 20, 6}, {4, 0, 90, 6}},
          {{124, 224, 6, 6}, {94, 0, 6, 6}}}},
        {"smaller than the corners shrinks them",
         {10.0F, 30.0F},
         Rect::ZERO,
         {{{100, 200, 10, 10}, {0, 20, 5, 10}},
          {{120, 200, 10, 10}, {5, 20, 5, 10}},
          {{100, 210, 10, 10}, {0, 10, 5, 10}},
          {{120, 210, 10, 10}, {5, 10, 5, 10}},
          {{100, 220, 10, 10}, {0, 0, 5, 10}},
          {{120, 220, 10, 10}, {5, 0, 5, 10}}}},
    };
    for (const Case& c : cases) {
        const RefPtr<Scale9Sprite> sprite = make(c.capInsets);
        sprite->setContentSize(c.size);
        // Cleared so that only this case's pieces are compared.
        renderer.draws.clear();
        sprite->draw(renderer, AffineTransform::IDENTITY);
        // Asserted first so the indexing below stays in range. At width 10, which is narrower than
        // two 10-pixel corners, the middle column is dropped and the corners halve to 5, which
        // leaves six pieces.
        ASSERT_EQ(renderer.draws.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(renderer.draws[i].source, c.expected[i].source) << c.name << " piece " << i;
            EXPECT_EQ(renderer.draws[i].bounds(), c.expected[i].onScreen) << c.name << " piece " << i;
        }
    }
}

TEST_F(Scale9SpriteTest, StartsAtTheFrameSizeAndTintsWithItsDisplayedColour) {
    const RefPtr<Scale9Sprite> sprite = make();
    EXPECT_EQ(sprite->getContentSize(), FRAME_RECT.size);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(100);
    sprite->draw(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.draws.size(), 9U);
    // Index 4 is the centre piece, because pieces go top row first; its tint carries the set
    // colour with the opacity as alpha.
    EXPECT_EQ(renderer.draws[4].tint, Color4B(10, 20, 30, 100));
}

TEST_F(Scale9SpriteTest, NoFrameNoSprite) { EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr); }

}  // namespace
}  // namespace engine
