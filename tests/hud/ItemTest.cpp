// The item node: its rarity roll, its hidden labels and buff, and the layout
// of its button panel.

#include <gtest/gtest.h>

#include <string>

#include "ItemFixture.h"
#include "engine/nodes/Label.h"
#include "hud/Buff.h"

namespace {

using engine::Node;
using engine::Vec2;
using item_test::ItemFixture;
using item_test::ScriptedDraws;

class ItemTest : public ItemFixture {};

TEST_F(ItemTest, TheRollBuildsAnItemForOneDrawInChance) {
    struct Case {
        int chance;
        int itemsBuilt;  // over the 32768 possible draws
    };
    for (const Case c : {Case{3, 10923}, Case{2, 16384}, Case{1, 32768}}) {
        SCOPED_TRACE("chance " + std::to_string(c.chance));
        ItemDef entry = ItemCatalogue[item_test::DRINK];
        entry.chance = c.chance;
        entry.name = "n";
        entry.description = "d";
        int nextDraw = 0;
        int built = 0;
        random_source::scriptDraws([&nextDraw] { return nextDraw++; });
        while (nextDraw <= random_source::MAX_DRAW) {
            built += Stuff::create(entry) != nullptr ? 1 : 0;
            if (nextDraw % 1024 == 0) engine::AutoreleasePool::getInstance().clear();
        }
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
        EXPECT_EQ(description->getPosition(),
                  Vec2(w * 0.5F, h * 0.5F + description->getContentSize().height * 0.5F + 20.0F));
        EXPECT_EQ(item->nameLabel->getPosition(),
                  Vec2(w * 0.5F, description->getPositionY() + description->getContentSize().height));

        ASSERT_EQ(item->panel, item->getChildByTag(Stuff::TAG_PANEL));
        EXPECT_FALSE(item->panel->isVisible());
        EXPECT_EQ(item->panel->getPosition(), Vec2::ZERO);
        const auto& buttons = item->panel->getChildren();
        ASSERT_EQ(buttons.size(), 3U);
        const int tags[] = {Stuff::TAG_DROP, Stuff::TAG_CANCEL, Stuff::TAG_USE};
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
        engine::AutoreleasePool::getInstance().clear();
        const std::size_t liveBefore = engine::Ref::liveCount();
        {
            const ScriptedDraws draws({}, c.draw);
            EXPECT_EQ(Stuff::create(*c.entry), nullptr);
        }
        engine::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(engine::Ref::liveCount(), liveBefore);
    }
}

}  // namespace
