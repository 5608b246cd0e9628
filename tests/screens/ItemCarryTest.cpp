// Items travelling with the hero: handed over when the game screen is left,
// taken back when a game screen enters, dropped by a restart and by a death.

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"

#include "app/AppDelegate.h"
#include "hud/Buff.h"
#include "screens/GameMenu.h"

#include "../hud/ItemFixture.h"

namespace {

using engine::KeyCode;
using engine::RefPtr;
using engine::Scene;
using engine::Vec2;
using item_test::ItemFixture;

// The hero starts with noItems set, so the only items are the ones a test adds; the case that
// finds an item by clicking clears the flag first.
class ItemCarryTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        livingHero()->noItems = true;
    }

    // Yields null when there is no scene, when the scene is empty, or when its first child is not
    // a Game, for example while the menu or another screen is in front.
    static Game* runningGame() {
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Game*>(scene->getChildren().front());
    }

    // The next mission, as the title screen's start would begin it.
    Game* nextMission() {
        // The one step lets the replacement take effect, so runningGame() returns the new mission
        // and not the screen it replaced.
        director()->replaceScene(Game::createScene(navigator.hero(), 10, 10, 10));
        step();
        return runningGame();
    }

    static std::vector<Stuff*> itemsIn(const Game* game) { return bagOf(game)->items(); }

    // A button of the game screen or of the game menu on screen.
    static const engine::Node* buttonOf(const engine::Node* screen, int tag) {
        // Looks only one level into children that are Menus, and returns the first button with the
        // tag, or null if none has it.
        for (const engine::Node* child : screen->getChildren()) {
            if (dynamic_cast<const engine::Menu*>(child) == nullptr) continue;
            if (const engine::Node* found = child->getChildByTag(tag)) return found;
        }
        return nullptr;
    }
    static const engine::Node* menuButton(int tag) {
        // Null while the front child is not a GameMenu, so a click that should have opened the
        // menu fails in clickOn.
        const auto* menu = dynamic_cast<GameMenu*>(director()->getRunningScene()->getChildren().front());
        return menu == nullptr ? nullptr : buttonOf(menu, tag);
    }
    // A click on the button and the frame that follows it; a missing button
    // fails the test.
    static void clickOn(const engine::Node* button) {
        // A fatal assertion in a helper ends only this helper, so the calling test records the
        // failure and carries on.
        ASSERT_NE(button, nullptr);
        click(centreOf(button));
        step();
    }

    // Exactly on its slot, at full size.
    static void expectOnSlot(const Stuff* item, int slot) {
        // The slot indexes SLOT_POSITIONS directly, so it must lie within that table.
        const Vec2 target = Bag::SLOT_POSITIONS[static_cast<std::size_t>(slot)];
        EXPECT_EQ(item->slot, slot);
        // Exact equality: a glide that stops even slightly short of the slot fails here.
        EXPECT_EQ(item->getPosition(), target);
        EXPECT_FLOAT_EQ(item->getScale(), 1.0F);
    }

    AppDelegate app_;
};

// A glide cut short when the game screen is left stops there: the bag that
// takes the item back starts a glide of its own from where the item stood,
// and that one alone moves it.
TEST_F(ItemCarryTest, AGlideCutShortEndsExactlyOnTheSlotOfTheBagThatTakesTheItemBack) {
    using Find = std::function<Stuff*()>;
    // Found at (700, 400); the game screen is left 0.3 s into the glide.
    const Find foundBeforeLeaving = [this] {
        Game* game = startGame(10, 10, 10);
        Stuff* item = addFoundItem(bagOf(game), item_test::DRINK, Vec2(700.0F, 400.0F));
        // The glide is still running when the lambda returns, so every case leaves the screen
        // mid-glide.
        step(framesIn(0.3F));
        return item;
    };
    // The click that finds the item also clears the mission; the end
    // screen's fade is shorter than the glide.
    const Find foundByTheClearingClick = [this]() -> Stuff* {
        livingHero()->noItems = false;
        // With one mine in the far corner, the click at the opposite corner can clear the whole
        // board.
        Game* game = startGameWithLayout({"....", "....", "....", "...*"});
        // The first cell the click opens finds the first entry; no later
        // draw passes the board's threshold.
        const item_test::ScriptedDraws draws({0, 0}, 32767);
        click(scenePointOf(game, 0, 0));
        const std::vector<Stuff*> items = itemsIn(game);
        // If the click found no item or more than one, null makes the assertion after find() fail
        // instead of picking an arbitrary item.
        return items.size() == 1 ? items.front() : nullptr;
    };
    struct Case {
        const char* name;
        Find find;
        // Leaves the game screen and brings a game screen back on stage.
        std::function<void(Game*)> leaveAndReturn;
    };
    const Case cases[] = {
        {"the menu by Escape, back by Escape", foundBeforeLeaving,
         [](Game*) {
             // Each key is followed by a frame, so the menu is on screen before the second Escape
             // takes the game back.
             key(KeyCode::KEY_ESCAPE);
             step();
             key(KeyCode::KEY_ESCAPE);
             step();
         }},
        {"the menu by \"菜单\", back by its button", foundBeforeLeaving,
         [](Game* game) {
             clickOn(buttonOf(game, Game::TAG_MENU_BUTTON));
             clickOn(menuButton(GameMenu::TAG_BACK));
         }},
        {"the menu by a lost focus, back by Escape", foundBeforeLeaving,
         [this](Game*) {
             app_.applicationDidLoseFocus();
             step();
             key(KeyCode::KEY_ESCAPE);
             step();
         }},
        {"the menu's restart", foundBeforeLeaving,
         [](Game*) {
             key(KeyCode::KEY_ESCAPE);
             step();
             // The restart builds a new Game, so the item must turn up in a different bag from the
             // one that found it.
             clickOn(menuButton(GameMenu::TAG_RESTART));
         }},
        {"the menu's title, then the next mission", foundBeforeLeaving,
         [this](Game*) {
             key(KeyCode::KEY_ESCAPE);
             step();
             clickOn(menuButton(GameMenu::TAG_TITLE));
             // The title is not a game screen, so a new mission has to start before the item has a
             // bag to enter.
             nextMission();
         }},
        {"the mission cleared by the click that found it, then the next mission", foundByTheClearingClick,
         [this](Game*) {
             // 0.2 s brings up the end screen; the fade plus 0.5 s then lets it finish before the
             // next mission starts.
             step(framesIn(0.2F));
             ASSERT_NE(shownGameOver(), nullptr);
             step(framesIn(Game::CLEARED_FADE_SEC + 0.5F));
             nextMission();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset fixture, so items and screens from the previous case
        // cannot leak into it.
        startAfresh();
        // The RefPtr keeps the item alive while its old Game is released, so its parent and
        // position can still be checked afterwards.
        const RefPtr<Stuff> item(c.find());
        ASSERT_NE(item.get(), nullptr);
        c.leaveAndReturn(runningGame());

        const Game* shown = runningGame();
        ASSERT_NE(shown, nullptr);
        // The same node is re-parented into the bag that is on screen now; it is not a copy.
        ASSERT_EQ(item->getParent(), bagOf(shown));
        step(framesIn(Bag::GLIDE_SEC + 0.1F));
        // The item is the only one in the bag, so it settles on slot 0.
        expectOnSlot(item.get(), 0);
    }
}

TEST_F(ItemCarryTest, ASceneOverTheGameRepacksTheItemsIntoTheFirstSlots) {
    Game* game = startGame(10, 10, 10);
    Bag* bag = bagOf(game);
    for (const item_test::Entry entry : {item_test::DRINK, item_test::MINE_GUARD, item_test::RATION}) {
        addFoundItem(bag, entry);
    }
    step(framesIn(Bag::GLIDE_SEC));
    std::vector<Stuff*> items = bag->items();
    // Dropping the first item leaves slots 1 and 2 with a gap at 0; the vector is trimmed to match
    // the bag.
    items[0]->drop();
    items.erase(items.begin());
    ASSERT_EQ(std::vector<int>({items[0]->slot, items[1]->slot}), std::vector<int>({1, 2}));

    // An empty pushed scene covers the game without destroying it, which is enough for the bag to
    // hand its items to the hero.
    director()->pushScene(Scene::create());
    step();
    EXPECT_EQ(bag->getChildrenCount(), 0U) << "handed to the hero while the game is covered";
    EXPECT_EQ(livingHero()->carriedItems.size(), 2U);

    // Popping brings the game back: the items return in the same order, are packed into slots 0
    // and 1, and the hero's list is emptied.
    director()->popScene();
    step();
    EXPECT_EQ(bag->items(), items);
    EXPECT_EQ(std::vector<int>({items[0]->slot, items[1]->slot}), std::vector<int>({0, 1}));
    EXPECT_TRUE(livingHero()->carriedItems.empty());
    step(framesIn(Bag::GLIDE_SEC + 0.1F));
    EXPECT_EQ(items[0]->getPosition(), Bag::SLOT_POSITIONS[0]);
    EXPECT_EQ(items[1]->getPosition(), Bag::SLOT_POSITIONS[1]);
}

TEST_F(ItemCarryTest, AClearedMissionsItemsGoIntoTheNextMissionsBag) {
    Game* game = startGameWithLayout({"....", "....", "....", "...*"});
    livingHero()->health = 0.5F;
    const RefPtr<Stuff> drink(addFoundItem(bagOf(game), item_test::DRINK));
    const RefPtr<Stuff> ration(addFoundItem(bagOf(game), item_test::RATION));
    // Opening every safe cell clears the mission, so its items should go into the next mission's
    // bag.
    openSafeCells(game);
    step(framesIn(0.2F));
    ASSERT_NE(shownGameOver(), nullptr);
    step(framesIn(2.0F));

    Game* next = nextMission();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(itemsIn(next), (std::vector<Stuff*>{drink.get(), ration.get()})) << "the same nodes";
    EXPECT_EQ(drink->nameLabel->getString(), "军用王老吉");
    ASSERT_NE(ration->buff, nullptr);
    EXPECT_FLOAT_EQ(ration->buff->healthPerOpening, 0.002F);
    const float before = livingHero()->health;
    // The call is made directly, so the 0.002 health gain comes only from the carried ration, e.g.
    // 0.5 becomes 0.502 if nothing else changed health.
    bagOf(next)->applyCarriedEffects();
    EXPECT_FLOAT_EQ(livingHero()->health, before + 0.002F) << "the ration still heals";
    step(framesIn(Bag::GLIDE_SEC + 0.1F));
    // The order in which the items were found sets their slots: the drink is first, the ration
    // second.
    expectOnSlot(drink.get(), 0);
    expectOnSlot(ration.get(), 1);
}

TEST_F(ItemCarryTest, F2LeavesTheItemsBehindOnceAndTheNextMissionCarriesAgain) {
    Game* game = startGame(10, 10, 10);
    addFoundItem(bagOf(game), item_test::DRINK);
    // A full press and release, then a frame for the restart to take effect.
    input().keyDown(KeyCode::KEY_F2);
    input().keyUp(KeyCode::KEY_F2);
    step();
    Game* restarted = runningGame();
    ASSERT_NE(restarted, game);
    // Unlike the menu's restart, F2 leaves the bag empty.
    EXPECT_EQ(bagOf(restarted)->getChildrenCount(), 0U);
    EXPECT_FALSE(restartRequested) << "the restart has taken effect";

    const RefPtr<Stuff> found(addFoundItem(bagOf(restarted), item_test::RATION));
    Game* next = nextMission();
    // Only the item found after the restart is carried; the drink dropped by F2 does not come
    // back.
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
    // Every child of the menu is searched, not only Menus; the last match wins.
    for (const engine::Node* child : menu->getChildren()) {
        if (const engine::Node* found = child->getChildByTag(GameMenu::TAG_RESTART)) restart = found;
    }
    ASSERT_NE(restart, nullptr);
    click(centreOf(restart));
    step();

    Game* restarted = runningGame();
    ASSERT_NE(restarted, game);
    // The menu's restart hands back the drink that was in the bag when the menu opened.
    EXPECT_EQ(itemsIn(restarted), std::vector<Stuff*>{drink.get()});
}

TEST_F(ItemCarryTest, ADeadHerosItemsAreReleased) {
    Game* game = startGame(10, 10, 10);
    const RefPtr<Stuff> drink(addFoundItem(bagOf(game), item_test::DRINK));
    const RefPtr<Stuff> ration(addFoundItem(bagOf(game), item_test::RATION));
    livingHero()->health = 0.0F;
    // With health at zero, this call ends the mission as a death.
    boardOf(game)->minefield().endIfHeroFallen();
    step(framesIn(DeshBar::FALL_REVEAL_SEC + 0.5F));
    ASSERT_NE(shownGameOver(), nullptr);
    // Once the hero has died, there is no living hero left to carry the items.
    ASSERT_EQ(livingHero(), nullptr);
    // Clearing the pool releases pending autoreleases, so a count of 1 means neither the bag nor
    // any hero still holds the item.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(drink->getReferenceCount(), 1U) << "only this test still holds it";
    EXPECT_EQ(ration->getReferenceCount(), 1U);
}

}  // namespace
