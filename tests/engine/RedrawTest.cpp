// Redraw tracking: a frame repaints only where something visible changed,
// and draws only the nodes that meet that area.
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/SdlTexture.h"

#include "tests/support/BlankTexture.h"
#include "tests/support/DesignSize.h"
#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

// Frames are 40 × 40 and sprites use the middle anchor, so a sprite at (x, y) covers x − 20 to x +
// 20 and y − 20 to y + 20, as the expected rectangles below assume.
constexpr float SPRITE_SIDE = 40.0F;

class RedrawTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        texture.reset(BlankTexture::create(128, 128));
        // Both frames have the same size but come from different parts of the texture, so
        // switching between them changes the image but not the bounds.
        frame.reset(SpriteFrame::create(texture.get(), Rect(0, 0, SPRITE_SIDE, SPRITE_SIDE)));
        otherFrame.reset(SpriteFrame::create(texture.get(), Rect(SPRITE_SIDE, 0, SPRITE_SIDE, SPRITE_SIDE)));
        // The recording renderer from record() keeps each repaint's damage rectangle in frames and
        // each draw call in draws.
        renderer = &record();
    }
    void TearDown() override {
        // Drops the fixture's references, the frames before the texture they were made from,
        // before the base teardown runs.
        frame.reset();
        otherFrame.reset();
        texture.reset();
        SceneTest::TearDown();
    }

    Sprite* spriteAt(float x, float y, Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame.get());
        sprite->setPosition(x, y);
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }

    // Steps one frame and tells whether it began a repaint.
    bool repaints() {
        const std::size_t before = renderer->frames.size();
        step();
        // A step that finds no damage adds no entry to frames.
        return renderer->frames.size() != before;
    }

    int drawsOf(const Sprite* sprite) const {
        int count = 0;
        // Maps the sprite's bounding box from its parent's space to world space. Only textured
        // draws with exactly that box are counted, so colour fills and sprites elsewhere are left
        // out.
        const Rect box = sprite->getParent()->getNodeToWorldTransform().applyToRect(sprite->getBoundingBox());
        for (const auto& draw : renderer->draws) {
            if (draw.texture && draw.bounds() == box) ++count;
        }
        return count;
    }

    RefPtr<BlankTexture> texture;
    RefPtr<SpriteFrame> frame;
    RefPtr<SpriteFrame> otherFrame;
    RecordingRenderer* renderer = nullptr;
};

void expectRect(const Rect& actual, const Rect& expected) {
    // Compares each edge and size with float tolerance, since damage and bounds come out of
    // transforms.
    EXPECT_FLOAT_EQ(actual.getMinX(), expected.getMinX());
    EXPECT_FLOAT_EQ(actual.getMinY(), expected.getMinY());
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

TEST_F(RedrawTest, AFrameWithNoChangeDrawsNothing) {
    spriteAt(100, 100);
    ASSERT_TRUE(repaints());
    // The first frame has no earlier picture, so it repaints the whole design size.
    expectRect(renderer->frames.back(), Rect(Vec2::ZERO, DESIGN_SIZE));
    EXPECT_EQ(renderer->presented, 1);

    // With nothing changed, a step neither repaints nor presents again.
    EXPECT_FALSE(repaints());
    EXPECT_FALSE(repaints());
    EXPECT_EQ(renderer->presented, 1);
}

TEST_F(RedrawTest, MovingOneSpriteRepaintsItsOldAndNewPlacesOnly) {
    Sprite* moved = spriteAt(100, 100);
    Sprite* between = spriteAt(200, 100);
    Sprite* far = spriteAt(600, 500);
    step();

    moved->setPosition(300, 100);
    ASSERT_TRUE(repaints());
    // The old box spans 80..120 in x and the new one 280..320, both 80..120 in y. They join into
    // one rectangle from 80 to 320: width 240, height 40.
    expectRect(renderer->frames.back(), Rect(80, 80, 240, 40));
    EXPECT_EQ(drawsOf(moved), 1);
    EXPECT_EQ(drawsOf(between), 1) << "it lies inside the repainted area";
    // The far sprite covers 580..620, which is outside the damage, so it is not drawn.
    EXPECT_EQ(drawsOf(far), 0);
}

TEST_F(RedrawTest, MovingAParentRepaintsItsChildrensPlaces) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Sprite* child = spriteAt(100, 100, parent);
    step();

    parent->setPosition(0, 200);
    ASSERT_TRUE(repaints());
    // The child's world box moves from y 80..120 to 280..320 while x stays 80..120, so the union
    // is 40 wide and 240 high.
    expectRect(renderer->frames.back(), Rect(80, 80, 40, 240));
    EXPECT_EQ(drawsOf(child), 1);
}

struct SetterCase {
    const char* name;
    // Applies one setter to the sprite: same is the frame it already shows, and other is the
    // second frame.
    std::function<void(Sprite*, SpriteFrame* same, SpriteFrame* other)> apply;
};

// Test names, not bytes, in failure messages.
void PrintTo(const SetterCase& c, std::ostream* out) { *out << c.name; }

class UnchangedValueTest : public RedrawTest, public ::testing::WithParamInterface<SetterCase> {};

// After a settled frame, setting a value to what it already is must leave no damage.
TEST_P(UnchangedValueTest, SettingTheCurrentValueRepaintsNothing) {
    Sprite* sprite = spriteAt(100, 100);
    step();
    GetParam().apply(sprite, frame.get(), otherFrame.get());
    EXPECT_FALSE(repaints());
}

INSTANTIATE_TEST_SUITE_P(
    Redraw, UnchangedValueTest,
    ::testing::Values(
        SetterCase{"Position", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setPosition(100, 100); }},
        SetterCase{"Scale", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setScale(1.0F); }},
        SetterCase{"Rotation", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setRotation(0.0F); }},
        SetterCase{"Anchor", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setAnchorPoint(Vec2::ANCHOR_MIDDLE); }},
        SetterCase{"ContentSize",
                   [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setContentSize(Size(SPRITE_SIDE, SPRITE_SIDE)); }},
        SetterCase{"Visible", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setVisible(true); }},
        SetterCase{"Opacity", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setOpacity(255); }},
        SetterCase{"Color", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setColor(Color3B::WHITE); }},
        SetterCase{"ZOrder", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setLocalZOrder(0); }},
        SetterCase{"SameFrame", [](Sprite* s, SpriteFrame* same, SpriteFrame*) { s->setSpriteFrame(same); }},
        SetterCase{"OpacityOfAHiddenParentsChild",
                   [](Sprite* s, SpriteFrame*, SpriteFrame*) {
                       // A hidden parent keeps its child's opacity change off the picture, and
                       // adding the hidden node itself shows nothing either.
                       Node* hidden = Node::create();
                       hidden->setVisible(false);
                       s->getParent()->addChild(hidden);
                       Sprite* child = Sprite::create();
                       hidden->addChild(child);
                       child->setOpacity(10);
                   }}),
    [](const ::testing::TestParamInfo<SetterCase>& caseInfo) { return std::string(caseInfo.param.name); });

class ChangedValueTest : public RedrawTest, public ::testing::WithParamInterface<SetterCase> {};

// The repaint covers the sprite's place; a hidden sprite is not drawn.
TEST_P(ChangedValueTest, RepaintsThePlaceOfTheSprite) {
    // The sprite sits in a plain holder at the origin, so the cascade case can change a parent
    // other than the scene. The second sprite at (600, 500) checks that the damage stays local.
    Node* holder = Node::create();
    scene->addChild(holder);
    Sprite* sprite = spriteAt(100, 100, holder);
    spriteAt(600, 500);
    step();
    GetParam().apply(sprite, frame.get(), otherFrame.get());
    ASSERT_TRUE(repaints());
    const Rect damage = renderer->frames.back();
    // The corners of the sprite's old box, 80 and 120 each way, must lie inside the damage even
    // when the sprite shrinks, hides or is removed.
    EXPECT_TRUE(damage.containsPoint(Vec2(80, 80)) && damage.containsPoint(Vec2(120, 120)));
    EXPECT_FALSE(damage.containsPoint(Vec2(600, 500)));
    // One change repaints once, and the next step finds nothing.
    EXPECT_FALSE(repaints());
}

INSTANTIATE_TEST_SUITE_P(
    Redraw, ChangedValueTest,
    ::testing::Values(SetterCase{"Opacity", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setOpacity(100); }},
                      SetterCase{"Color", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setColor(Color3B::RED); }},
                      SetterCase{"Shrink", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setScale(0.5F); }},
                      SetterCase{"Hide", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setVisible(false); }},
                      SetterCase{"Remove", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->removeFromParent(); }},
                      SetterCase{"OtherFrame",
                                 [](Sprite* s, SpriteFrame*, SpriteFrame* other) { s->setSpriteFrame(other); }},
                      SetterCase{"ZOrder", [](Sprite* s, SpriteFrame*, SpriteFrame*) { s->setLocalZOrder(3); }},
                      SetterCase{"CascadedParentOpacity",
                                 [](Sprite* s, SpriteFrame*, SpriteFrame*) {
                                     // With cascading on, the parent's opacity changes the
                                     // sprite's displayed opacity.
                                     s->getParent()->setCascadeOpacityEnabled(true);
                                     s->getParent()->setOpacity(50);
                                 }}),
    [](const ::testing::TestParamInfo<SetterCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Counts how often the renderer walks through it.
class CountedNode : public Node {
public:
    static CountedNode* create() { return createAutoreleased<CountedNode>(); }
    // Counts each visit and then walks the children as a plain node does, so drawing is unchanged.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& damage) override {
        ++visits;
        Node::visit(renderer, parentToWorld, damage);
    }
    int visits = 0;
};

// A repaint elsewhere does not walk an unchanged subtree: a blinking
// portrait must not cost a pass over a board of 2,401 cells.
TEST_F(RedrawTest, ARepaintElsewhereSkipsAnUnchangedSubtree) {
    Node* board = Node::create();
    scene->addChild(board);
    std::vector<CountedNode*> cells;
    // Ten cells in a row, each holding one sprite placed 40 units to the right of the previous
    // one, starting at x = 100.
    for (int i = 0; i < 10; ++i) {
        cells.push_back(CountedNode::create());
        board->addChild(cells.back());
        spriteAt(100.0F + static_cast<float>(i) * SPRITE_SIDE, 100.0F, cells.back());
    }
    Sprite* portrait = spriteAt(600, 500);
    step();
    // The first frame repaints everything, so each cell is visited once.
    for (const CountedNode* cell : cells) ASSERT_EQ(cell->visits, 1);

    portrait->setSpriteFrame(otherFrame.get());
    ASSERT_TRUE(repaints());
    // The portrait's damage, 580..620 by 480..520, misses every cell, so none is walked again.
    for (const CountedNode* cell : cells) EXPECT_EQ(cell->visits, 1);

    // Hiding the sprite in cell 4, at x = 260, damages its own place; only that cell is required
    // to be walked again.
    cells[4]->getChildren().front()->setVisible(false);
    ASSERT_TRUE(repaints());
    EXPECT_EQ(cells[4]->visits, 2);
}

// The bounds a skipped subtree remembers are its last frame's: whatever it
// gains since, wherever it lands, is drawn.
TEST_F(RedrawTest, WhatASubtreeGainsOutsideItsOldBoundsIsDrawn) {
    Node* holder = Node::create();
    scene->addChild(holder);
    spriteAt(100, 100, holder);
    step();
    // The new sprite lies far outside the 80..120 box the holder had at the last frame, yet it
    // must still be drawn.
    Sprite* far = spriteAt(600, 500, holder);
    ASSERT_TRUE(repaints());
    EXPECT_EQ(drawsOf(far), 1);

    Node* deeper = Node::create();
    holder->addChild(deeper);
    // The empty node adds nothing visible; this step settles the tree before the deeper sprite
    // arrives.
    step();
    // This sprite is two levels down and outside every bounds remembered so far.
    Sprite* deepest = spriteAt(900, 60, deeper);
    ASSERT_TRUE(repaints());
    EXPECT_EQ(drawsOf(deepest), 1);
}

TEST_F(RedrawTest, AHiddenSpriteIsNotDrawnAndShowingItRepaintsIt) {
    Sprite* sprite = spriteAt(100, 100);
    step();
    sprite->setVisible(false);
    ASSERT_TRUE(repaints());
    EXPECT_EQ(drawsOf(sprite), 0);
    sprite->setVisible(true);
    ASSERT_TRUE(repaints());
    // Once shown again, the sprite is drawn exactly once.
    EXPECT_EQ(drawsOf(sprite), 1);
}

TEST_F(RedrawTest, ChangesOffStageRepaintNothing) {
    // The RefPtr keeps the sprite alive while it belongs to no scene.
    const RefPtr<Sprite> holder(Sprite::createWithSpriteFrame(frame.get()));
    Sprite* offStage = holder.get();
    step();
    offStage->setPosition(300, 300);
    offStage->setOpacity(10);
    // Changes to a node outside the scene damage nothing.
    EXPECT_FALSE(repaints());
    scene->addChild(offStage);
    ASSERT_TRUE(repaints());
    // Adding the sprite repaints only its place, 280..320 each way, using the position set while
    // it was off stage.
    expectRect(renderer->frames.back(), Rect(280, 280, 40, 40));
}

TEST_F(RedrawTest, DamageIsWholeUnitsInsideTheScene) {
    // The sprite's box runs from 1000.25 to 1040.25 in x and from −9.5 to 30.5 in y.
    Sprite* sprite = spriteAt(1020.25F, 10.5F);
    step();
    sprite->setOpacity(1);
    ASSERT_TRUE(repaints());
    // The damage widens to whole units and is cut at the scene's edges. x runs from 1000 to the
    // right edge, which the expected width puts at 1024, and y runs from 0 to 31.
    expectRect(renderer->frames.back(), Rect(1000, 0, 24, 31));
}

TEST_F(RedrawTest, ColourLayersFillTheirRectangleWithTheirDisplayedColour) {
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 40), 100, 50);
    layer->setPosition(5, 6);
    scene->addChild(layer);
    ASSERT_TRUE(repaints());
    ASSERT_EQ(renderer->draws.size(), 1U);
    // A colour layer is drawn as one untextured fill, tinted with its colour and alpha.
    EXPECT_EQ(renderer->draws[0].texture, nullptr);
    EXPECT_EQ(renderer->draws[0].tint, Color4B(10, 20, 30, 40));
    // The fill starts at the layer's position (5, 6) and spans its 100 × 50 size.
    expectRect(renderer->draws[0].bounds(), Rect(5, 6, 100, 50));
}

// --- a partial repaint against a full one, pixel for pixel --------------------

// A board like the game's: cells of 40 units, scaled so that the longer side
// is 650 units, its bottom-left corner at `origin`.
struct BoardCase {
    const char* name;
    int rows;
    int columns;
    Vec2 origin;
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

// Cells match the 40-unit sprite frames; numbers are 16-unit images placed in the middle of opened
// cells.
constexpr float CELL_SIDE = 40.0F;
constexpr float BOARD_SIDE = 650.0F;
constexpr float NUMBER_SIDE = 16.0F;

// Two cell images and a half-transparent number, each pixel of its own
// colour inside a frame of the board's dark blue: a row drawn from the wrong
// place of the image, or left out, shows.
RefPtr<SdlTexture> cellTexture() {
    // The texture is 96 × 40 pixels: the closed cell at x 0..39, the opened cell at 40..79 and the
    // number strip at 80..95.
    constexpr int WIDTH = 2 * static_cast<int>(CELL_SIDE) + static_cast<int>(NUMBER_SIDE);
    constexpr int HEIGHT = static_cast<int>(CELL_SIDE);
    constexpr int FRAME = 2;
    constexpr std::uint32_t DARK_BLUE = 0xFF1A2338U;
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const int cellX = x % static_cast<int>(CELL_SIDE);
            const bool frame =
                cellX < FRAME || cellX >= static_cast<int>(CELL_SIDE) - FRAME || y < FRAME || y >= HEIGHT - FRAME;
            // Red grows with x and green with y, so each inner pixel has its own colour; pixels
            // from x = 80 on are half-transparent.
            const auto red = static_cast<std::uint32_t>(x * 2);
            const auto green = static_cast<std::uint32_t>(y * 6);
            const std::uint32_t alpha = x >= 2 * static_cast<int>(CELL_SIDE) ? 0x80U : 0xFFU;
            // Packs the pixel as ARGB8888: alpha in the top byte, then red and green, with a
            // constant blue.
            pixels[y * stride + x] = frame ? DARK_BLUE : (alpha << 24U) | (red << 16U) | (green << 8U) | 0x40U;
        }
    }
    return RefPtr<SdlTexture>(SdlTexture::createWithSurface(std::move(surface)));
}

// Prints the red, green and blue bytes of an ARGB pixel, leaving out alpha.
std::string rgbOf(std::uint32_t pixel) {
    return "(" + std::to_string((pixel >> 16U) & 0xFFU) + ", " + std::to_string((pixel >> 8U) & 0xFFU) + ", " +
           std::to_string(pixel & 0xFFU) + ")";
}

// Whether two pictures agree; otherwise how many pixels differ and where the
// first one is, in scene coordinates.
::testing::AssertionResult samePicture(const std::vector<std::uint32_t>& partial,
                                       const std::vector<std::uint32_t>& full, int width) {
    // Both pictures are read from the same view, so they are taken to have the same size.
    const auto first = std::mismatch(partial.begin(), partial.end(), full.begin());
    if (first.first == partial.end()) return ::testing::AssertionSuccess();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < partial.size(); ++i) differing += partial[i] != full[i] ? 1 : 0;
    const auto index = static_cast<int>(first.first - partial.begin());
    // The buffer's first row is taken as the scene's top, so the reported y is height − 1 − row.
    const int height = static_cast<int>(partial.size()) / width;
    return ::testing::AssertionFailure() << differing << " pixels differ; the first at scene (" << index % width << ", "
                                         << height - 1 - index / width << ") is " << rgbOf(*first.first)
                                         << " after the partial repaint, " << rgbOf(*first.second)
                                         << " after a full one";
}

class PartialRedrawTest : public SceneTest, public ::testing::WithParamInterface<BoardCase> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A headless view gives the director a real renderer whose pixels picture() can read back.
        director()->setOpenGLView(GLView::createHeadless(DESIGN_SIZE));
        texture = cellTexture();
        // The closed, opened and number frames are cut from the one texture at the places
        // cellTexture painted them.
        closed.reset(SpriteFrame::create(texture.get(), Rect(0, 0, CELL_SIDE, CELL_SIDE)));
        opened.reset(SpriteFrame::create(texture.get(), Rect(CELL_SIDE, 0, CELL_SIDE, CELL_SIDE)));
        number.reset(SpriteFrame::create(texture.get(), Rect(2 * CELL_SIDE, 0, NUMBER_SIDE, NUMBER_SIDE)));
    }
    void TearDown() override {
        closed.reset();
        opened.reset();
        number.reset();
        texture.reset();
        SceneTest::TearDown();
    }

    // Rows of cells, bottom row first.
    std::vector<std::vector<Sprite*>> buildBoard(const BoardCase& c) {
        Node* board = Node::create();
        board->setPosition(c.origin);
        // The longer side, counted in 40-unit cells, is scaled to 650 units. A 4 × 4 board gives
        // 650 / 160 = 4.0625 and a 49 × 49 board about 0.33, so cell edges fall on fractional
        // pixels.
        board->setScale(BOARD_SIDE / (CELL_SIDE * static_cast<float>(std::max(c.rows, c.columns))));
        scene->addChild(board);
        std::vector<std::vector<Sprite*>> cells(static_cast<std::size_t>(c.rows));
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column) {
                Sprite* cell = Sprite::createWithSpriteFrame(closed.get());
                // Cell centres sit half a cell in, so the bottom-left cell's corner lies at the
                // board's origin.
                cell->setPosition((static_cast<float>(column) + 0.5F) * CELL_SIDE,
                                  (static_cast<float>(row) + 0.5F) * CELL_SIDE);
                board->addChild(cell);
                cells[static_cast<std::size_t>(row)].push_back(cell);
            }
        }
        return cells;
    }

    // Opens a cell as the game shows it: another image, a number in the middle.
    void open(Sprite* cell) {
        cell->setSpriteFrame(opened.get());
        Sprite* shown = Sprite::createWithSpriteFrame(number.get());
        // The number is placed in the middle of the cell's 40-unit content as the cell's child, so
        // it moves and scales with the cell.
        shown->setPosition(CELL_SIDE * 0.5F, CELL_SIDE * 0.5F);
        cell->addChild(shown);
    }

    static std::vector<std::uint32_t> picture(int& width) {
        int height = 0;
        // readPixels sets both width and height, but only the width is needed to split rows.
        return director()->getOpenGLView()->getRenderer()->readPixels(width, height);
    }

    RefPtr<SdlTexture> texture;
    RefPtr<SpriteFrame> closed;
    RefPtr<SpriteFrame> opened;
    RefPtr<SpriteFrame> number;
};

// Cells in the corners, next to them and in the middle: each opening repaints
// a part of the board whose edges cut its neighbours at every fraction the
// scale brings.
TEST_P(PartialRedrawTest, OpeningCellsOneByOneLeavesTheSamePictureAsAFullRepaint) {
    const BoardCase& c = GetParam();
    const std::vector<std::vector<Sprite*>> cells = buildBoard(c);
    step();
    // Rows and columns 0, 1, the middle and the last. On small boards some indices repeat, which
    // opens the same cell again and adds another number.
    for (const int row : {0, 1, c.rows / 2, c.rows - 1}) {
        for (const int column : {0, 1, c.columns / 2, c.columns - 1}) {
            SCOPED_TRACE("cell at row " + std::to_string(row) + ", column " + std::to_string(column));
            open(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            // Comparing the drawn-frame count tells whether this step repainted at all.
            const std::size_t framesBefore = director()->getDrawnFrameCount();
            step();
            // A cell wholly off the picture repaints nothing at all.
            const Rect repainted = director()->getLastRepaintedArea();
            if (director()->getDrawnFrameCount() != framesBefore) {
                // A single opening must damage less than a quarter of the picture.
                ASSERT_LT(repainted.size.width * repainted.size.height, DESIGN_SIZE.width * DESIGN_SIZE.height / 4.0F)
                    << "the opening must repaint a part of the picture only";
            }
            int width = 0;
            // The partial picture must be read before invalidateAll forces the full repaint it is
            // compared with.
            const std::vector<std::uint32_t> partial = picture(width);
            director()->invalidateAll();
            step();
            ASSERT_TRUE(samePicture(partial, picture(width), width));
        }
    }
}

// The game's 4 × 4, 17 × 23, 49 × 49 and 20 × 20 boards at their place, and
// some at fractional places and cut by the picture's edges.
INSTANTIATE_TEST_SUITE_P(Redraw, PartialRedrawTest,
                         ::testing::Values(BoardCase{"FourByFour", 4, 4, Vec2(250, 55)},
                                           BoardCase{"SeventeenByTwentyThree", 17, 23, Vec2(250, 55)},
                                           BoardCase{"FortyNineByFortyNine", 49, 49, Vec2(250, 55)},
                                           BoardCase{"TwentyByTwenty", 20, 20, Vec2(250, 55)},
                                           BoardCase{"FourByFourAtAFraction", 4, 4, Vec2(250.3F, 55.6F)},
                                           BoardCase{"SeventeenByTwentyThreeAtAFraction", 17, 23, Vec2(100.45F, 20.5F)},
                                           BoardCase{"FourByFourCutByTheEdges", 4, 4, Vec2(-80.5F, 300.25F)},
                                           BoardCase{"TwoByThreeCutByTheEdges", 2, 3, Vec2(700.7F, -200.2F)}),
                         [](const ::testing::TestParamInfo<BoardCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace engine
