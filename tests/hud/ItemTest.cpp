// The item node: its rarity roll, its hidden labels and buff, the plate its
// labels stand on when shown, and the layout of its button panel.

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "engine/nodes/Label.h"

#include "hud/Buff.h"
#include "hud/LabelPlate.h"

#include "ItemFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using item_test::ItemFixture;
using item_test::ScriptedDraws;

class ItemTest : public ItemFixture {};

// Each case walks every draw from 0 up to MAX_DRAW and counts the items built; the expected counts
// match one draw in `chance` passing, e.g. for chance 3 the multiples of 3 among 0 to 32767 number
// 10923.
TEST_F(ItemTest, TheRollBuildsAnItemForOneDrawInChance) {
    struct Case {
        int chance;
        int itemsBuilt;  // over the 32768 possible draws
    };
    for (const Case c : {Case{3, 10923}, Case{2, 16384}, Case{1, 32768}}) {
        SCOPED_TRACE("chance " + std::to_string(c.chance));
        // A copy of the drink entry, so changing its chance leaves the catalogue itself untouched
        // for the other cases and tests.
        ItemDef entry = ItemCatalogue[item_test::DRINK];
        entry.chance = c.chance;
        entry.name = "n";
        entry.description = "d";
        int nextDraw = 0;
        int built = 0;
        // The draw source captures `nextDraw` by reference, so every draw the game makes hands out
        // the next integer and advances the loop below.
        random_source::scriptDraws([&nextDraw] { return nextDraw++; });
        while (nextDraw <= random_source::MAX_DRAW) {
            built += Stuff::create(entry) != nullptr ? 1 : 0;
            // Tens of thousands of created items would otherwise pile up in the autorelease pool
            // until the test ends.
            if (nextDraw % 1024 == 0) engine::AutoreleasePool::getInstance().clear();
        }
        // Unscripts the draws before the next case starts counting from 0 again.
        random_source::scriptDraws({});
        EXPECT_EQ(built, c.itemsBuilt);
    }
}

TEST_F(ItemTest, EveryEntryHasHiddenLabelsAndAPanelOfDropCancelUse) {
    for (const item_test::Entry entry : {item_test::DRINK, item_test::MINE_GUARD, item_test::RATION}) {
        SCOPED_TRACE(ItemCatalogue[entry].name);
        const Stuff* item = makeItem(entry);
        ASSERT_NE(item, nullptr);
        const float w = item->getContentSize().width;
        const float h = item->getContentSize().height;

        EXPECT_EQ(item->nameLabel->getString(), ItemCatalogue[entry].name);
        EXPECT_EQ(item->descriptionLabel->getString(), ItemCatalogue[entry].description);
        EXPECT_FALSE(item->nameLabel->isVisible());
        EXPECT_FALSE(item->descriptionLabel->isVisible());
        // The description stands above the item's centre, the name on top of it.
        const engine::Label* description = item->descriptionLabel;
        // The description is centred across the item and its centre is raised half its height plus
        // 20 above the item's centre; e.g. an item 40 high with a 16-high description puts it at y
        // = 20 + 8 + 20 = 48.
        EXPECT_EQ(description->getPosition(),
                  Vec2(w * 0.5F, h * 0.5F + description->getContentSize().height * 0.5F + 20.0F));
        // The name sits one description-height above the description's position, so the two lines
        // stack.
        EXPECT_EQ(item->nameLabel->getPosition(),
                  Vec2(w * 0.5F, description->getPositionY() + description->getContentSize().height));

        // The panel is reachable both through the member and by its tag, and both must name the
        // same node.
        ASSERT_EQ(item->panel, item->getChildByTag(Stuff::TAG_PANEL));
        EXPECT_FALSE(item->panel->isVisible());
        EXPECT_EQ(item->panel->getPosition(), Vec2::ZERO);
        const auto& buttons = item->panel->getChildren();
        ASSERT_EQ(buttons.size(), 3U);
        const int tags[] = {Stuff::TAG_DROP, Stuff::TAG_CANCEL, Stuff::TAG_USE};
        // Drop, cancel and use sit 35 apart around the item's horizontal centre, 10 below its
        // origin; e.g. a width of 60 gives x at -5, 30 and 65.
        const float xs[] = {w * 0.5F - 35.0F, w * 0.5F, w * 0.5F + 35.0F};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i]->getTag(), tags[i]);
            EXPECT_EQ(buttons[i]->getPosition(), Vec2(xs[i], -10.0F));
        }
    }
}

TEST_F(ItemTest, OnlyTheRationCarriesAHiddenBuff) {
    EXPECT_EQ(makeItem(item_test::DRINK)->buff, nullptr) << "the drink names a buff image but has no buff";
    EXPECT_EQ(makeItem(item_test::MINE_GUARD)->buff, nullptr);

    const Stuff* ration = makeItem(item_test::RATION);
    ASSERT_NE(ration, nullptr);
    EXPECT_EQ(ration->nameLabel->getString(), "压缩饼干");
    ASSERT_NE(ration->buff, nullptr);
    EXPECT_EQ(ration->buff->getParent(), ration);
    EXPECT_FLOAT_EQ(ration->buff->healthPerOpening, 0.002F);
    EXPECT_FALSE(ration->buff->isVisible());
    EXPECT_FALSE(ration->buff->titleLabel->isVisible());
    EXPECT_FALSE(ration->buff->descriptionLabel->isVisible());
    // The item sets the buff's texts from its entry, which leaves them empty.
    EXPECT_EQ(ration->buff->titleLabel->getString(), "");
    EXPECT_EQ(ration->buff->descriptionLabel->getString(), "");
}

TEST_F(ItemTest, AFailedRollOrAMissingImageLeavesNothingBehind) {
    ItemDef missingImage = ItemCatalogue[item_test::DRINK];
    missingImage.image = "no_such_item.png";
    ItemDef missingBuffImage = ItemCatalogue[item_test::RATION];
    missingBuffImage.buffImage = "no_such_buff.png";
    struct Case {
        const char* name;
        const ItemDef* entry;
        int draw;
    };
    const Case cases[] = {{"failed roll", &ItemCatalogue[item_test::DRINK], 1},
                          {"missing image", &missingImage, 0},
                          {"missing buff image", &missingBuffImage, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the pool before counting keeps objects left pending by earlier cases out of the
        // baseline.
        engine::AutoreleasePool::getInstance().clear();
        const std::size_t liveBefore = engine::Ref::liveCount();
        {
            // An empty queue makes every draw return `c.draw`; the two image cases use 0, which
            // passes the roll, so their failure comes after it.
            const ScriptedDraws draws({}, c.draw);
            EXPECT_EQ(Stuff::create(*c.entry), nullptr);
        }
        // Anything the failed create autoreleased is freed here, so an equal live count means the
        // failed create kept nothing alive.
        engine::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(engine::Ref::liveCount(), liveBefore);
    }
}

Rect sceneArea(const Node* node) {
    // The bounding box is in the parent's space, so it goes through the parent's node-to-world
    // transform to give a rect in scene coordinates.
    return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
}

bool contains(const Rect& outer, const Rect& inner) {
    // Edges count as inside, so a rect contains an equal rect.
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// How far a pixel is from grey: the health bar's red or the bag's brown are
// far from it.
int colourfulness(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}); }
int colourfulness(std::uint32_t pixel) {
    // Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, ignoring the top
    // byte; e.g. 0xFF804020 gives 128 - 32 = 96.
    return colourfulness(static_cast<int>((pixel >> 16U) & 0xFFU), static_cast<int>((pixel >> 8U) & 0xFFU),
                         static_cast<int>(pixel & 0xFFU));
}

bool hasWhite(const test_support::Snapshot& picture, const Rect& area) {
    constexpr std::uint32_t WHITE = 0xFFFFFFU;
    // Scans whole pixels from the area's minimum up to, but not including, its maximum on each
    // axis.
    for (int y = static_cast<int>(area.getMinY()); y < static_cast<int>(area.getMaxY()); ++y) {
        for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x) {
            // Masking out the top byte makes a pixel white when all three colour channels are 255,
            // whatever its top byte holds.
            if ((picture.at(Vec2(static_cast<float>(x), static_cast<float>(y))) & WHITE) == WHITE) return true;
        }
    }
    return false;
}

// Over the first row of the bag, an item's name covers the health caption
// and its description the health bar: the pair stands on a plate that hides
// them, as wide as the wider line and as tall as both, with a margin.
TEST_F(ItemTest, AHoveredItemsLinesStandOnAPlateThatHidesTheStatusBarUnderThem) {
    // The plate's own tint, the lines' white over it, and what little of
    // anything under it the plate lets through.
    constexpr engine::Color4B FILL = LabelPlate::FILL;
    // The allowance is the tint's own spread plus the share the plate lets through; e.g. an alpha
    // of 230 adds 25.
    const int mostColourfulOnThePlate = colourfulness(FILL.r, FILL.g, FILL.b) + (255 - FILL.a);
    livingHero()->noItems = true;
    Bag* bag = bagOf(startGame(10, 10, 10));
    for (const item_test::Entry entry : {item_test::DRINK, item_test::MINE_GUARD, item_test::RATION}) {
        addFoundItem(bag, entry);
    }
    // Steps past the bag's glide time so the items have settled where the pointer will look for
    // them.
    step(framesIn(Bag::GLIDE_SEC + 0.1F));
    for (const Stuff* item : bag->items()) {
        SCOPED_TRACE(item->nameLabel->getString());
        EXPECT_FALSE(item->labelPlate->isVisible());
        input().mouseMoved(centreOf(item));
        // One frame after the pointer moves over the item, its plate must be showing.
        step();
        ASSERT_TRUE(item->labelPlate->isVisible());
        const Rect plate = sceneArea(item->labelPlate);
        const Rect name = sceneArea(item->nameLabel);
        const Rect description = sceneArea(item->descriptionLabel);
        EXPECT_TRUE(contains(plate, name) && contains(plate, description));
        EXPECT_FLOAT_EQ(plate.size.width,
                        std::max(name.size.width, description.size.width) + 2.0F * LabelPlate::MARGIN);
        // Its height runs from the description's bottom to the name's top, plus a margin above and
        // below.
        EXPECT_FLOAT_EQ(plate.size.height, name.getMaxY() - description.getMinY() + 2.0F * LabelPlate::MARGIN);
        EXPECT_GE(plate.getMinX(), 0.0F) << "its border shows whole";

        const test_support::Snapshot picture = snapshot();
        const int border = static_cast<int>(LabelPlate::BORDER_WIDTH);
        // Starting one pixel inside the border on each side keeps the border itself out of the
        // colour check.
        for (int y = static_cast<int>(plate.getMinY()) + border + 1; y < static_cast<int>(plate.getMaxY()) - border;
             ++y) {
            for (int x = static_cast<int>(plate.getMinX()) + border + 1; x < static_cast<int>(plate.getMaxX()) - border;
                 ++x) {
                ASSERT_LE(colourfulness(picture.at(Vec2(static_cast<float>(x), static_cast<float>(y)))),
                          mostColourfulOnThePlate)
                    << "something under the plate shows through at (" << x << ", " << y << ")";
            }
        }
        for (const Rect& line : {name, description}) {
            // The plate must not hide the lines themselves: some pure white pixel has to show
            // within each line's area.
            EXPECT_TRUE(hasWhite(picture, line)) << "the line is drawn over the plate";
        }
    }
    // Moving the pointer to a point below the bag takes the hover off every item, so all plates
    // hide again.
    const Vec2 belowTheBag(60.0F, 40.0F);
    input().mouseMoved(belowTheBag);
    for (const Stuff* item : bag->items()) EXPECT_FALSE(item->labelPlate->isVisible());
}

}  // namespace
