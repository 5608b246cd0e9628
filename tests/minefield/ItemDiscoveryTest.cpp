// The item draw of an opened safe cell: the board's threshold, the walk over
// the catalogue, the banner that announces a find and the item handed to the
// bag from just above its cell.

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"

#include "../hud/ItemFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using item_test::ItemFixture;
using item_test::ScriptedDraws;
using mission_test::Layout;

class ItemDiscoveryTest : public ItemFixture {
protected:
    // The banner is the game screen's newest child: its last until the next
    // frame sorts the children.
    static engine::Label* bannerOf(const Game* game) {
        return dynamic_cast<engine::Label*>(game->getChildren().back());
    }
    static const Node* menuOf(const Game* game) {
        for (const Node* child : game->getChildren()) {
            if (dynamic_cast<const engine::Menu*>(child) != nullptr) return child;
        }
        return nullptr;
    }
    // The place of a child among the screen's children as the last frame
    // drew them; -1 when it is not one of them.
    static long drawOrderOf(const Game* game, const Node* child) {
        const std::vector<Node*>& children = game->getChildren();
        const auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : static_cast<long>(found - children.begin());
    }
};

// 10 × 10 with 12 mines: item probability 0.072, so a draw below 720 passes.
TEST_F(ItemDiscoveryTest, ADrawBelowTheBoardsThresholdWalksTheCatalogue) {
    struct Case {
        const char* name;
        std::deque<int> draws;
        const char* found;  // null: nothing
        int drawsMade;
    };
    const std::vector<Case> cases = {
        {"threshold missed", {720}, nullptr, 1},          {"first entry", {719, 0}, "军用王老吉", 2},
        {"second entry", {0, 1, 0}, "猜雷器", 3},         {"third entry", {0, 1, 1, 0}, "压缩饼干", 4},
        {"every entry misses", {0, 1, 1, 1}, nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        Game* game = startGame(12, 10, 10);
        ASSERT_FLOAT_EQ(static_cast<float>(boardOf(game)->minefield().itemProbability()), 0.072F);
        layMines(game, {"*........*", "..........", "..........", "..........", "..........", "..........",
                        "..........", "..........", "*........*", "*.*.*.*.*."});
        ScriptedDraws draws(c.draws, 1);
        cellAt(game, 0, 1).open();  // a 1: no flood
        EXPECT_EQ(draws.count(), c.drawsMade);
        const Bag* bag = bagOf(game);
        if (c.found == nullptr) {
            EXPECT_EQ(bag->getChildrenCount(), 0U);
            continue;
        }
        ASSERT_EQ(bag->getChildrenCount(), 1U);
        EXPECT_EQ(bag->items()[0]->nameLabel->getString(), c.found);
    }
}

TEST_F(ItemDiscoveryTest, AFullBagMakesNoDraw) {
    Game* game = startGameWithLayout({"....", "....", "....", "...*"});
    Bag* bag = bagOf(game);
    for (int i = 0; i < 6; ++i) addFoundItem(bag, item_test::DRINK);
    const ScriptedDraws draws;
    click(scenePointOf(game, 0, 0));
    EXPECT_TRUE(cellAt(game, 0, 0).opened());
    EXPECT_EQ(draws.count(), 0);
}

TEST_F(ItemDiscoveryTest, AFloodFillDrawsForEachCellInFillOrderUntilTheBagIsFull) {
    // The fill runs along the top row from the left.
    Game* game = startGameWithLayout({"..........", ".........*"});
    const ScriptedDraws draws;  // every draw passes: each opened cell finds the first entry
    click(scenePointOf(game, 0, 0));
    EXPECT_GT(countCells(boardOf(game), [](const Minefield::Cell& cell) { return cell.opened; }), 6);

    const Bag* bag = bagOf(game);
    const std::vector<Stuff*> items = bag->items();
    ASSERT_EQ(items.size(), Bag::CAPACITY);
    EXPECT_EQ(draws.count(), 12) << "a threshold draw and a roll per find, none once the bag is full";
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        // Each item starts 20 of the cell's units above the centre of the cell
        // that found it.
        const CellRef cell = cellAt(game, 0, static_cast<int>(i));
        const engine::Size size = cell->getContentSize();
        const Vec2 expected = cell->convertToWorldSpace(Vec2(size.width * 0.5F, size.height * 0.5F + 20.0F));
        EXPECT_NEAR(centreOf(items[i]).x, expected.x, 1e-3F);
        EXPECT_NEAR(centreOf(items[i]).y, expected.y, 1e-3F);
    }
}

TEST_F(ItemDiscoveryTest, TheBannerNamesTheItemInTheMiddleAndFadesAway) {
    Game* game = startGameWithLayout({"....", "....", "....", "...*"});
    {
        const ScriptedDraws draws({0, 0}, 1);
        cellAt(game, 2, 2).open();  // a 1: the mission goes on
    }
    engine::Label* banner = bannerOf(game);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getString(), "发现物品军用王老吉");
    EXPECT_FLOAT_EQ(banner->getPositionX(), 512.0F - banner->getContentSize().width * 0.5F);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 350.0F);

    const engine::RefPtr<engine::Label> watched(banner);
    struct Moment {
        float atSec;
        int minOpacity;
        int maxOpacity;
    };
    float now = 0.0F;
    for (const Moment m :
         {Moment{0.35F, 100, 160}, Moment{0.72F, 255, 255}, Moment{1.2F, 100, 160}, Moment{1.72F, 0, 0}}) {
        SCOPED_TRACE(m.atSec);
        step(framesIn(m.atSec - now));
        now = m.atSec;
        EXPECT_GE(watched->getOpacity(), m.minOpacity);
        EXPECT_LE(watched->getOpacity(), m.maxOpacity);
        EXPECT_EQ(watched->getParent(), game);
    }
    // The screen draws its children in their sorted order.
    EXPECT_GT(drawOrderOf(game, banner), drawOrderOf(game, game->getChildByTag(Game::TAG_GUARD_NOTICE)))
        << "above the guard notice";
    EXPECT_LT(drawOrderOf(game, banner), drawOrderOf(game, menuOf(game))) << "below the screen's menu";
    // Actions take their first step in the frame after they start: a frame late.
    step(framesIn(1.8F + 2 * FRAME_SEC - now));
    EXPECT_EQ(watched->getParent(), nullptr) << "gone 1.8 s after the find";
}

}  // namespace
