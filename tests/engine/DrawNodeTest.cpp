// The drawing node: its shapes are filled where the node stands, in the
// order they were added and with its opacity, and a change repaints the
// area the shapes covered.
#include <gtest/gtest.h>
#include <vector>

#include "engine/nodes/DrawNode.h"

#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

class DrawNodeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The recording renderer gathers the draws and repainted areas that the following steps
        // produce. The node stands at (100, 50), so each expected rectangle below is its local
        // shape moved by that offset.
        renderer = &record();
        node = DrawNode::create();
        node->setPosition(100.0F, 50.0F);
        scene->addChild(node);
    }

    RecordingRenderer* renderer = nullptr;
    DrawNode* node = nullptr;
};

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.getMinX(), expected.getMinX());
    EXPECT_FLOAT_EQ(actual.getMinY(), expected.getMinY());
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

TEST_F(DrawNodeTest, ShapesAreFilledInOrderWhereTheNodeStands) {
    const Color4B red(255, 0, 0, 255);
    const Color4B blue(0, 0, 255, 200);
    node->drawSolidRect(Vec2(10.0F, 20.0F), Vec2(0.0F, 0.0F), red);
    node->drawLine(Vec2(0.0F, 30.0F), Vec2(40.0F, 30.0F), 2.0F, blue);
    node->drawLine(Vec2(5.0F, 60.0F), Vec2(5.0F, 40.0F), 4.0F, red);
    step();
    ASSERT_EQ(renderer->draws.size(), 3U);
    // The corners are given end first, and the rectangle is normalized to its lower corner: (0,0)
    // to (10,20) at the node becomes (100, 50, 10, 20).
    expectRect(renderer->draws[0].bounds(), Rect(100.0F, 50.0F, 10.0F, 20.0F));
    // A horizontal line of width 2 at local y 30 spans half the width on each side: 50 + 30 - 1 =
    // 79, with a height of 2 and a length of 40.
    expectRect(renderer->draws[1].bounds(), Rect(100.0F, 79.0F, 40.0F, 2.0F));
    // A vertical line of width 4 at x 5 is drawn downward from y 60 to y 40. It gives x = 100 + 5
    // - 2 = 103, y = 50 + 40 = 90 and a height of 20, so the reversed ends are normalized too.
    expectRect(renderer->draws[2].bounds(), Rect(103.0F, 90.0F, 4.0F, 20.0F));
    EXPECT_EQ(renderer->draws[1].tint, blue);
    // The local rectangle is the union of the three shapes: x from the rectangle's 0 to the first
    // line's 40, and y from 0 to the second line's 60.
    expectRect(node->getLocalDrawRect(), Rect(0.0F, 0.0F, 40.0F, 60.0F));

    node->setOpacity(128);
    step();
    ASSERT_FALSE(renderer->draws.empty());
    // The first and last draws are both the red shapes, whose alpha of 255 becomes 128. The
    // middle, blue shape with alpha 200 is left out of this check.
    EXPECT_EQ(renderer->draws.front().tint.a, 128);
    EXPECT_EQ(renderer->draws.back().tint.a, 128);
}

TEST_F(DrawNodeTest, ClearingRepaintsWhereTheShapesWere) {
    node->drawSolidRect(Vec2(0.0F, 0.0F), Vec2(30.0F, 30.0F), Color4B(255, 255, 255, 255));
    step();
    node->clear();
    step();
    // The draw list holds only the latest step's draws, so after a clear nothing is drawn at all.
    EXPECT_TRUE(renderer->draws.empty());
    ASSERT_FALSE(renderer->frames.empty());
    // The old square spanned (100..130, 50..80) in the scene, and (115, 65) is its centre.
    EXPECT_TRUE(renderer->frames.back().containsPoint(Vec2(115.0F, 65.0F))) << "the old square is painted over";
}

}  // namespace
}  // namespace engine
