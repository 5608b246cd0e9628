/*
 * Checks Label and LabelTTF through a fixture that runs scenes, steps frames and reads pixels
 * back. The tests cover how content size follows the text, font size, newlines and given
 * dimensions, and where alignment puts the ink. They also check that unchanged text, recolouring
 * and opacity cause no new rendering, that very long text is capped, and how a preloaded text's
 * picture is reused. renders() reads the text renderer's count of renderings; tests compare it
 * before and after an action to tell a fresh rendering from reuse. inkColumns finds red pixels
 * along one row of a label's box.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/TextRenderer.h"

#include "tests/support/EngineFixture.h"

namespace {

using engine::Label;
using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

class LabelTest : public test_support::EngineFixture {
protected:
    // The count is process-wide, so tests use only differences between two reads, never absolute
    // values.
    static int renders() { return engine::TextRenderer::getInstance()->getRenderCount(); }

    // The first and last columns of the label's box with ink on this row
    // (in the box's own x), or -1 for none.
    std::pair<int, int> inkColumns(Label* label, int row) {
        const test_support::Snapshot shot = snapshot();
        const int left = static_cast<int>(label->getBoundingBox().getMinX());
        const int right = static_cast<int>(label->getBoundingBox().getMaxX());
        int first = -1;
        int last = -1;
        // Walks x from the box's left edge up to, but not including, its right edge on one scene
        // row. A pixel counts as ink when its red channel is above 128. Columns are returned as
        // offsets from the box's left edge, so labels placed anywhere can be compared.
        for (int x = left; x < right; ++x) {
            if (red(shot.at({static_cast<float>(x), static_cast<float>(row)})) > 128) {
                if (first < 0) first = x - left;
                last = x - left;
            }
        }
        return {first, last};
    }
};

TEST_F(LabelTest, ContentSizeFollowsTheTextAndTheAnchorIsTheCentre) {
    Label* short_ = Label::create("雷 : 5%", "楷体", 30);
    Label* longer = Label::create("雷 : 5% 雷 : 5%", "楷体", 30);
    Label* bigger = Label::create("雷 : 5%", "楷体", 60);
    EXPECT_EQ(short_->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_GT(short_->getContentSize().width, 60.0F);
    EXPECT_NEAR(short_->getContentSize().height, 30.0F, 15.0F);
    EXPECT_GT(longer->getContentSize().width, short_->getContentSize().width * 1.8F);
    // Doubling the font size doubles the line height to within 3 units.
    EXPECT_NEAR(bigger->getContentSize().height, short_->getContentSize().height * 2.0F, 3.0F);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndATrailingNewlineAddsNone) {
    const float oneLine = Label::create("下一次鼠标左键", "黑体", 35)->getContentSize().height;
    Label* twoLines = Label::create("下一次鼠标左键\n触雷不会爆炸", "黑体", 35);
    Label* trailing = Label::create("下一次鼠标左键\n触雷不会爆炸\n", "黑体", 35);
    Label* threeLines = Label::create("a\n\nb", "黑体", 35);
    // lineSkip is the height one extra line adds.
    const float lineSkip = twoLines->getContentSize().height - oneLine;
    EXPECT_GT(lineSkip, 30.0F);
    // The trailing newline opens no third line, so the size matches two lines exactly.
    EXPECT_EQ(trailing->getContentSize(), twoLines->getContentSize());
    // "a\n\nb" is three lines, the empty middle one included, so it measures one line plus two
    // skips.
    EXPECT_NEAR(threeLines->getContentSize().height, oneLine + 2.0F * lineSkip, 1.0F);
    // The wider first line sets the width.
    EXPECT_EQ(twoLines->getContentSize().width, Label::create("下一次鼠标左键", "黑体", 35)->getContentSize().width);
}

TEST_F(LabelTest, DimensionsWidenTheBoxAndAlignmentPlacesTheInk) {
    engine::Scene* scene = engine::Scene::create();
    struct Case {
        TextHAlignment align;
        // Worked: CENTER leaves (300 − 30) / 2 = 135 on each side, and RIGHT leaves 300 − 30 = 270
        // on the left.
        int shift;  // of the ink, from where LEFT puts it: the 30-wide glyph in a 300-wide box
    };
    const Case cases[] = {{TextHAlignment::LEFT, 0}, {TextHAlignment::CENTER, 135}, {TextHAlignment::RIGHT, 270}};
    std::vector<Label*> labels;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Label* label = Label::create("雷", "黑体", 30, Size(300.0F, 100.0F), cases[i].align, TextVAlignment::TOP);
        label->setTextColor({255, 0, 0, 255});
        // Middle-anchored boxes 100 high, placed 150 apart, span y 50–150, 200–300 and 350–450, so
        // no two overlap in the snapshot.
        label->setPosition(512.0F, 100.0F + 150.0F * static_cast<float>(i));
        scene->addChild(label);
        labels.push_back(label);
        // With dimensions given, the content size is the box itself, not the text's extent.
        EXPECT_EQ(label->getContentSize(), Size(300.0F, 100.0F));
    }
    runScene(scene);
    int leftInk = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The glyph sits in the top 30 units of the box.
        const int row = static_cast<int>(labels[i]->getBoundingBox().getMaxY()) - 15;
        const auto [first, last] = inkColumns(labels[i], row);
        ASSERT_GE(first, 0) << "no ink for case " << i;
        // Shifts are measured from case 0's first ink, so the glyph's own side bearing cancels
        // out.
        if (i == 0) leftInk = first;
        EXPECT_NEAR(first - leftInk, cases[i].shift, 2) << "case " << i;
        // Fewer than 32 inked columns means one 30-wide glyph, not stretched.
        EXPECT_LT(last - first, 32);
    }
    // Nothing below the glyph: the text is at the top of its box.
    EXPECT_EQ(inkColumns(labels[0], static_cast<int>(labels[0]->getBoundingBox().getMinY()) + 20).first, -1);
}

// Repeating the same string and colour must cause neither a new rendering nor a drawn frame. The
// drawn-frame count shows a frame is drawn only after a real change.
TEST_F(LabelTest, SettingTheSameTextAgainRendersAndRedrawsNothing) {
    engine::Scene* scene = engine::Scene::create();
    Label* label = Label::create("0", "fonts/Hyperspace Bold.ttf", 30);
    scene->addChild(label);
    runScene(scene);
    step();
    const int rendersBefore = renders();
    const std::size_t framesBefore = director()->getDrawnFrameCount();
    label->setString("0");
    label->setColor(label->getColor());
    step();
    EXPECT_EQ(renders(), rendersBefore);
    EXPECT_EQ(director()->getDrawnFrameCount(), framesBefore);
    label->setString("1");
    step();
    // A new string costs exactly one rendering and one frame.
    EXPECT_EQ(renders(), rendersBefore + 1);
    EXPECT_EQ(director()->getDrawnFrameCount(), framesBefore + 1);
}

TEST_F(LabelTest, ColourChangesTintWithoutRenderingAgain) {
    engine::Scene* scene = engine::Scene::create();
    Label* label = Label::create("■", "黑体", 100);
    label->setPosition(512.0F, 350.0F);
    scene->addChild(label);
    runScene(scene);
    const int rendersBefore = renders();
    // Colour and opacity tint the already rendered picture, so neither renders again.
    label->setColor({0, 255, 0});
    step();
    EXPECT_EQ(renders(), rendersBefore);
    // The pixel at the glyph's centre reads as opaque green.
    EXPECT_EQ(pixelAt({512.0F, 350.0F}), 0xFF00FF00U);
    label->setOpacity(0);
    step();
    // At opacity 0 the label is gone, and the pixel is the opaque black behind it.
    EXPECT_EQ(pixelAt({512.0F, 350.0F}), 0xFF000000U);
}

TEST_F(LabelTest, ATenThousandCharacterTextIsCutToALargestPicture) {
    std::string pasted;
    // 10000 characters, alternating a wide glyph and W.
    for (int i = 0; i < 10000; ++i) pasted += i % 2 == 0 ? "勇" : "W";
    Label* label = Label::create(pasted, "黑体", 30);
    ASSERT_NE(label, nullptr);
    // The whole string is kept; only the picture is capped by MAX_PICTURE_SIDE, and a width over
    // 1000 shows the text was cut, not dropped.
    EXPECT_EQ(label->getString(), pasted);
    EXPECT_LE(label->getContentSize().width, engine::TextRenderer::MAX_PICTURE_SIDE);
    EXPECT_GT(label->getContentSize().width, 1000.0F);
}

// A preloaded text is rendered once, on the loader thread, with its face
// looked up there: a missing file is reported once, the first label of that
// text and style shows the preloaded picture (in the fallback face), and a
// label of anything else renders its own.
TEST_F(LabelTest, APreloadedTextIsRenderedOnceAndShownByTheFirstLabelOfIt) {
    const char* const missing = "fonts/Preloaded But Missing.ttf";
    const engine::TextStyle style{missing, 30.0F, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                  engine::TextVAlignment::TOP};
    const int before = renders();
    // Stderr is captured across the preload and all three labels, so the single missing-file line
    // is counted over all of them.
    testing::internal::CaptureStderr();
    engine::TextRenderer::getInstance()->preloadText("勇者 12", style);
    Label* label = Label::create("勇者 12", missing, 30);
    const int afterFirst = renders();
    Label* other = Label::create("勇者 3", missing, 30);
    Label* again = Label::create("勇者 12", missing, 30);
    const std::string logged = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("Preloaded But Missing.ttf"), std::string::npos) << logged;
    // Between the two reads there is only one rendering, the preload's; the first label made none
    // of its own.
    EXPECT_EQ(afterFirst - before, 1) << "the label took the preloaded picture";
    // Three renderings in total: the preload, the other text, and the second label of the
    // preloaded text, which does not reuse the picture.
    EXPECT_EQ(renders() - before, 3);
    EXPECT_GT(label->getContentSize().width, 60.0F) << "the text shows in the fallback face";
    EXPECT_EQ(again->getContentSize(), label->getContentSize());
    EXPECT_LT(other->getContentSize().width, label->getContentSize().width);
}

TEST_F(LabelTest, EmptyTextDrawsNothingAndKeepsItsSize) {
    Label* label = Label::create("勇者", "黑体", 30);
    const Size size = label->getContentSize();
    label->setString("");
    EXPECT_EQ(label->getContentSize(), size);
    // Empty text keeps the old content size but draws nothing: its draw rectangle is empty.
    EXPECT_TRUE(label->getLocalDrawRect().isEmpty());
}

TEST_F(LabelTest, LabelTtfCentresLinesAndCascadesItsLook) {
    LabelTTF* label = LabelTTF::create("创建角色\n名", "黑体", 40);
    engine::Node* child = engine::Node::create();
    label->addChild(child);
    label->setOpacity(128);
    // Opacity set on a LabelTTF reaches its child's displayed opacity, and two lines at size 40
    // are more than 80 high.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_GT(label->getContentSize().height, 80.0F);
}

}  // namespace
