// The bag in a running game screen: items gliding into the lowest free slot,
// hovering and clicking them, their buttons, the digit keys and the
// after-opening pass.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"

#include "hud/Buff.h"

#include "ItemFixture.h"

namespace {

using engine::KeyCode;
using engine::Node;
using engine::Vec2;
using item_test::ItemFixture;
using mission_test::Layout;

class BagTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // Items come only from the tests here, not from the cells.
        livingHero()->noItems = true;
    }

    // A running game with its bag, the items' glides finished.
    Bag* bagWith(const std::vector<item_test::Entry>& entries) {
        game_ = startGame(10, 10, 10);
        Bag* bag = bagOf(game_);
        for (const item_test::Entry entry : entries) addFoundItem(bag, entry);
        step(framesIn(Bag::GLIDE_SEC + 0.1F));
        return bag;
    }

    static std::vector<int> slotsOf(const Bag* bag) {
        std::vector<int> slots;
        for (const Stuff* item : bag->items()) slots.push_back(item->slot);
        return slots;
    }

    // A scene point inside the status bar's column but off every item.
    static Vec2 offTheItems() { return Vec2(60.0F, 40.0F); }

    Game* game_ = nullptr;
};

TEST_F(BagTest, AFoundItemGlidesFromWhereItWasFoundIntoTheLowestFreeSlot) {
    Game* game = startGame(10, 10, 10);
    Bag* bag = bagOf(game);
    Stuff* item = addFoundItem(bag, item_test::DRINK, Vec2(600.0F, 300.0F));
    EXPECT_EQ(item->getParent(), bag);
    EXPECT_EQ(item->slot, 0);
    EXPECT_TRUE(bag->occupied[0]);
    EXPECT_EQ(centreOf(item), Vec2(600.0F, 300.0F)) << "it starts where the finder showed it";

    step(framesIn(Bag::GLIDE_SEC / 2));
    const Vec2 halfway = item->getPosition();
    EXPECT_NE(halfway, Bag::SLOT_POSITIONS[0]);
    // Sine ease-out: past the middle of the way at half the time.
    const Vec2 start = bag->convertToNodeSpace(Vec2(600.0F, 300.0F));
    EXPECT_GT((halfway - start).x / (Bag::SLOT_POSITIONS[0] - start).x, 0.6F);

    step(framesIn(Bag::GLIDE_SEC / 2 + 0.05F));
    EXPECT_EQ(item->getPosition(), Bag::SLOT_POSITIONS[0]);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0F);
}

TEST_F(BagTest, ASeventhItemIsRefused) {
    Bag* bag = bagWith({item_test::DRINK, item_test::DRINK, item_test::DRINK, item_test::MINE_GUARD,
                        item_test::MINE_GUARD, item_test::RATION});
    EXPECT_EQ(slotsOf(bag), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(bag->addItem(makeItem(item_test::DRINK)));
    EXPECT_FALSE(bag->addItem(nullptr));
    EXPECT_EQ(bag->getChildrenCount(), Bag::CAPACITY);
}

TEST_F(BagTest, AFreedSlotIsReusedWhileTheDigitKeysFollowTheOrderOfEntry) {
    Bag* bag = bagWith({item_test::DRINK, item_test::MINE_GUARD, item_test::RATION});
    const std::vector<Stuff*> first = bag->items();
    first[1]->use();
    EXPECT_FALSE(bag->occupied[1]);
    Stuff* newcomer = addFoundItem(bag, item_test::DRINK);
    EXPECT_EQ(newcomer->slot, 1);

    // Hovering the first item and leaving it raises and lowers its z-order,
    // which puts it last among its equals: the bag's children are no longer
    // in the order of entry.
    input().mouseMoved(centreOf(first[0]));
    input().mouseMoved(offTheItems());
    step();
    ASSERT_EQ(bag->getChildren().back(), first[0]);

    // Keys 1, 2, 3 reach the first item, the third, then the newcomer.
    const std::vector<Stuff*> byKey = {first[0], first[2], newcomer};
    EXPECT_EQ(bag->items(), byKey);
    key(KeyCode::KEY_2);
    EXPECT_EQ(bag->items(), (std::vector<Stuff*>{first[0], newcomer}));
    EXPECT_FALSE(bag->occupied[2]);
}

TEST_F(BagTest, ADigitKeyBeyondTheItemsDoesNothing) {
    Bag* bag = bagWith({item_test::DRINK, item_test::DRINK});
    livingHero()->health = 0.5F;
    for (const KeyCode keyCode : {KeyCode::KEY_3, KeyCode::KEY_6, KeyCode::KEY_7, KeyCode::KEY_0}) key(keyCode);
    EXPECT_EQ(bag->getChildrenCount(), 2U);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.5F);

    key(KeyCode::KEY_2);
    EXPECT_EQ(bag->getChildrenCount(), 1U);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.6F) << "the drink heals by 0.1";
}

// The items act on the hero the mission was handed; a mission played
// without one still lets them be used, on nobody.
TEST_F(BagTest, AnItemUsedInAMissionWithoutAHeroActsOnNobodyAndLeaves) {
    navigator.heroFell();
    Bag* bag = bagWith({item_test::DRINK, item_test::MINE_GUARD});
    key(KeyCode::KEY_1);
    key(KeyCode::KEY_1);
    EXPECT_EQ(bag->getChildrenCount(), 0U);
}

TEST_F(BagTest, HoverShowsTheLabelsAClickOpensThePanelAndBothGoBack) {
    Bag* bag = bagWith({item_test::DRINK, item_test::RATION});
    Stuff* item = bag->items()[0];
    const Stuff* neighbour = bag->items()[1];

    input().mouseMoved(centreOf(item));
    EXPECT_TRUE(item->nameLabel->isVisible());
    EXPECT_TRUE(item->descriptionLabel->isVisible());
    EXPECT_FALSE(neighbour->nameLabel->isVisible());
    EXPECT_EQ(item->getLocalZOrder(), 1) << "drawn above its neighbours";
    // The first slot is near the window's left edge; the labels are read whole.
    for (const engine::Label* label : {item->nameLabel, item->descriptionLabel}) {
        const engine::Size size = label->getContentSize();
        EXPECT_GE(label->convertToWorldSpace(Vec2::ZERO).x, 0.0F);
        EXPECT_LE(label->convertToWorldSpace(Vec2(size.width, 0.0F)).x, 1024.0F);
    }

    click(centreOf(item));
    EXPECT_TRUE(item->panel->isVisible());
    EXPECT_EQ(item->getLocalZOrder(), 2);

    input().mouseMoved(offTheItems());
    EXPECT_FALSE(item->nameLabel->isVisible());
    EXPECT_TRUE(item->panel->isVisible()) << "the panel stays open until the next press";
    EXPECT_EQ(item->getLocalZOrder(), 1);

    click(offTheItems());
    EXPECT_FALSE(item->panel->isVisible());
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_FALSE(neighbour->buff->isVisible()) << "a buff never shows";
}

TEST_F(BagTest, CancelClosesAnOpenPanelAndDoesNothingToAClosedOne) {
    Bag* bag = bagWith({item_test::DRINK});
    Stuff* item = bag->items()[0];

    item->menuCallback(button(item, Stuff::TAG_CANCEL));
    EXPECT_FALSE(item->panel->isVisible());
    EXPECT_EQ(item->getLocalZOrder(), 0);

    input().mouseMoved(centreOf(item));
    click(centreOf(item));
    ASSERT_TRUE(item->panel->isVisible());
    item->menuCallback(button(item, Stuff::TAG_CANCEL));
    EXPECT_FALSE(item->panel->isVisible());
    EXPECT_EQ(item->getLocalZOrder(), 1) << "still hovered";
    EXPECT_TRUE(holds(bag, item));
}

TEST_F(BagTest, TheUseAndDropButtonsActOnTheirRelease) {
    struct Case {
        int tag;
        float healthAfter;
    };
    for (const Case c : {Case{Stuff::TAG_USE, 0.62F}, Case{Stuff::TAG_DROP, 0.5F}}) {
        SCOPED_TRACE(c.tag);
        startAfresh();
        livingHero()->health = 0.5F;
        Bag* bag = bagWith({item_test::DRINK, item_test::RATION});
        Stuff* ration = bag->items()[1];
        input().mouseMoved(centreOf(ration));
        click(centreOf(ration));
        ASSERT_TRUE(ration->panel->isVisible());

        const engine::RefPtr<Stuff> watched(ration);
        click(centreOf(button(ration, c.tag)));
        EXPECT_EQ(watched->getParent(), nullptr);
        EXPECT_EQ(bag->getChildrenCount(), 1U);
        EXPECT_FALSE(bag->occupied[1]);
        EXPECT_FLOAT_EQ(livingHero()->health, c.healthAfter);
    }
}

TEST_F(BagTest, RationsHealOncePerOpeningClickAndNeverADeadHero) {
    const Layout layout = {
        "......", "......", "......", "......", ".....*",
    };
    Game* game = startGameWithLayout(layout);
    Bag* bag = bagOf(game);
    addFoundItem(bag, item_test::RATION);
    addFoundItem(bag, item_test::RATION);
    addFoundItem(bag, item_test::DRINK);
    livingHero()->health = 0.5F;

    click(scenePointOf(game, 0, 0));
    EXPECT_GT(countCells(boardOf(game), [](const Minefield::Cell& cell) { return cell.opened; }), 20);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.504F) << "two rations, one pass for the whole flood";

    click(scenePointOf(game, 0, 0));
    EXPECT_FLOAT_EQ(livingHero()->health, 0.504F) << "a click that opens nothing is no pass";

    livingHero()->health = 0.0F;
    bag->applyCarriedEffects();
    EXPECT_EQ(livingHero()->health, 0.0F);
}

}  // namespace
