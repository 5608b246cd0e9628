// Items travelling with the hero: handed over when the game screen is left,
// taken back when a game screen enters, dropped by a restart and by a death.

#include <gtest/gtest.h>

#include <vector>

#include "../hud/ItemFixture.h"
#include "engine/nodes/Label.h"
#include "hud/Buff.h"
#include "screens/GameMenu.h"

namespace {

using engine::KeyCode;
using engine::RefPtr;
using engine::Scene;
using engine::Vec2;
using item_test::ItemFixture;

class ItemCarryTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        currentHero->noItems = true;
    }

    static Game* runningGame() {
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Game*>(scene->getChildren().front());
    }

    // The next mission, as the title screen's start would begin it.
    static Game* nextMission() {
        director()->replaceScene(Game::createScene(10, 10, 10));
        step();
        return runningGame();
    }

    static std::vector<Stuff*> itemsIn(const Game* game) { return bagOf(game)->items(); }
};

TEST_F(ItemCarryTest, ASceneOverTheGameRepacksTheItemsIntoTheFirstSlots) {
    Game* game = startGame(10, 10, 10);
    Bag* bag = bagOf(game);
    for (const item_test::Entry entry : {item_test::DRINK, item_test::MINE_GUARD, item_test::RATION}) {
        addFoundItem(bag, entry);
    }
    runFor(Bag::GLIDE_SEC);
    std::vector<Stuff*> items = bag->items();
    items[0]->drop();
    items.erase(items.begin());
    ASSERT_EQ(std::vector<int>({items[0]->slot, items[1]->slot}), std::vector<int>({1, 2}));

    director()->pushScene(Scene::create());
    step();
    EXPECT_EQ(bag->getChildrenCount(), 0U) << "handed to the hero while the game is covered";
    EXPECT_EQ(currentHero->carriedItems.size(), 2U);

    director()->popScene();
    step();
    EXPECT_EQ(bag->items(), items);
    EXPECT_EQ(std::vector<int>({items[0]->slot, items[1]->slot}), std::vector<int>({0, 1}));
    EXPECT_TRUE(currentHero->carriedItems.empty());
    runFor(Bag::GLIDE_SEC + 0.1F);
    EXPECT_EQ(items[0]->getPosition(), Bag::SLOT_POSITIONS[0]);
    EXPECT_EQ(items[1]->getPosition(), Bag::SLOT_POSITIONS[1]);
}

TEST_F(ItemCarryTest, AClearedMissionsItemsGoIntoTheNextMissionsBag) {
    Game* game = startGameWithLayout({"....", "....", "....", "...*"});
    currentHero->health = 0.5F;
    const RefPtr<Stuff> drink(addFoundItem(bagOf(game), item_test::DRINK));
    const RefPtr<Stuff> ration(addFoundItem(bagOf(game), item_test::RATION));
    openSafeCells(game);
    runFor(0.2F);
    ASSERT_NE(shownGameOver(), nullptr);
    runFor(2.0F);

    Game* next = nextMission();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(itemsIn(next), (std::vector<Stuff*>{drink.get(), ration.get()})) << "the same nodes";
    EXPECT_EQ(drink->nameLabel->getString(), "军用王老吉");
    ASSERT_NE(ration->buff, nullptr);
    EXPECT_FLOAT_EQ(ration->buff->healthPerOpening, 0.002F);
    const float before = currentHero->health;
    bagOf(next)->applyCarriedEffects();
    EXPECT_FLOAT_EQ(currentHero->health, before + 0.002F) << "the ration still heals";
    EXPECT_EQ(currentHero->bag, bagOf(next));
}

TEST_F(ItemCarryTest, F2LeavesTheItemsBehindOnceAndTheNextMissionCarriesAgain) {
    Game* game = startGame(10, 10, 10);
    addFoundItem(bagOf(game), item_test::DRINK);
    input().keyDown(KeyCode::KEY_F2);
    input().keyUp(KeyCode::KEY_F2);
    step();
    Game* restarted = runningGame();
    ASSERT_NE(restarted, game);
    EXPECT_EQ(bagOf(restarted)->getChildrenCount(), 0U);
    EXPECT_FALSE(restartRequested) << "the restart has taken effect";

    const RefPtr<Stuff> found(addFoundItem(bagOf(restarted), item_test::RATION));
    Game* next = nextMission();
    EXPECT_EQ(itemsIn(next), std::vector<Stuff*>{found.get()});
}

TEST_F(ItemCarryTest, TheMenusRestartTakesTheItemsSavedWhenTheMenuOpened) {
    Game* game = startGame(10, 10, 10);
    const RefPtr<Stuff> drink(addFoundItem(bagOf(game), item_test::DRINK));
    key(KeyCode::KEY_ESCAPE);
    step();
    const auto* menu = dynamic_cast<GameMenu*>(director()->getRunningScene()->getChildren().front());
    ASSERT_NE(menu, nullptr);
    const engine::Node* restart = nullptr;
    for (const engine::Node* child : menu->getChildren()) {
        if (const engine::Node* found = child->getChildByTag(GameMenu::TAG_RESTART)) restart = found;
    }
    ASSERT_NE(restart, nullptr);
    click(centreOf(restart));
    step();

    Game* restarted = runningGame();
    ASSERT_NE(restarted, game);
    EXPECT_EQ(itemsIn(restarted), std::vector<Stuff*>{drink.get()});
}

TEST_F(ItemCarryTest, ADeadHerosItemsAreReleased) {
    Game* game = startGame(10, 10, 10);
    const RefPtr<Stuff> drink(addFoundItem(bagOf(game), item_test::DRINK));
    const RefPtr<Stuff> ration(addFoundItem(bagOf(game), item_test::RATION));
    currentHero->health = 0.0F;
    runFor(0.5F);
    ASSERT_NE(shownGameOver(), nullptr);
    ASSERT_EQ(currentHero, nullptr);
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(drink->getReferenceCount(), 1U) << "only this test still holds it";
    EXPECT_EQ(ration->getReferenceCount(), 1U);
}

}  // namespace
