/*
 * Drives a Menu holding two 100×40 items, A left and B right of the window centre, with the
 * fixture's mouse input, and records each activation's name and sender. The tests cover which
 * press, move and release sequences activate which item, and how hidden or disabled items, menus
 * and ancestors block input. They also cover how the menu's press handling swallows or passes on
 * events for lower listeners, overlap order, placement and scaling. The last tests have callbacks
 * remove their own item, their menu or the whole scene.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include "tests/engine/MenuTestSupport.h"

namespace engine::menutest {
namespace {

// With this size, A covers x 362 to 462 and y 330 to 370 in window space, and B covers x 562 to
// 662.
constexpr Size ITEM_SIZE{100.0F, 40.0F};
// The menu sits at the window's centre, so items are placed from there.
constexpr Vec2 CENTRE{512.0F, 350.0F};
// A_AT and B_AT are item centres in window space; SetUp subtracts CENTRE because item positions
// are relative to the menu, giving A (-100, 0).
constexpr Vec2 A_AT{CENTRE.x - 100.0F, CENTRE.y};
constexpr Vec2 B_AT{CENTRE.x + 100.0F, CENTRE.y};
// (50, 50) lies outside both items and serves as the miss point.
constexpr Vec2 AWAY{50.0F, 50.0F};

class MenuTest : public MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        itemA = makeItem("A", A_AT - CENTRE);
        itemB = makeItem("B", B_AT - CENTRE);
        menu = Menu::create(itemA, itemB, nullptr);
        scene->addChild(menu);
    }

    // The callback copies the name and appends the name and the sender, so tests can check both
    // which item fired and what it passed.
    MenuItem* makeItem(const std::string& name, const Vec2& position) {
        MenuItem* item = MenuItem::create([this, name](Ref* sender) {
            activations.push_back(name);
            senders.push_back(sender);
        });
        // The content size is the hit area; the corner and just-past-the-edge gestures depend on
        // this 100×40 box.
        item->setContentSize(ITEM_SIZE);
        item->setPosition(position);
        return item;
    }

    Menu* menu = nullptr;
    MenuItem* itemA = nullptr;
    MenuItem* itemB = nullptr;
    std::vector<std::string> activations;
    std::vector<Ref*> senders;
};

// A is selected while the button is held, fires once on release with itself as the sender, and is
// deselected afterwards.
TEST_F(MenuTest, LeftPressAndReleaseOnAnItemActivatesItOnceWithItselfAsSender) {
    press(A_AT);
    EXPECT_TRUE(itemA->isSelected());
    release(A_AT);

    EXPECT_EQ(activations, std::vector<std::string>{"A"});
    ASSERT_EQ(senders.size(), 1U);
    EXPECT_EQ(senders[0], itemA);
    EXPECT_FALSE(itemA->isSelected());
}

// A named input sequence and the activations it should produce.
struct Gesture {
    const char* name;
    std::function<void()> play;
    std::vector<std::string> expected;
};

// Every gesture runs on the same menu with activations cleared first, and each must leave both
// items unselected so the next gesture starts clean. The comma operator chains the calls inside
// each lambda.
TEST_F(MenuTest, GesturesActivateWhatIsUnderThePointerAtRelease) {
    const std::vector<Gesture> gestures = {
        {"right click", [] { press(A_AT, EventMouse::BUTTON_RIGHT), release(A_AT, EventMouse::BUTTON_RIGHT); }, {}},
        {"middle click", [] { press(A_AT, EventMouse::BUTTON_MIDDLE), release(A_AT, EventMouse::BUTTON_MIDDLE); }, {}},
        {"release away", [] { press(A_AT), moveTo(AWAY), release(AWAY); }, {}},
        {"drag off and back", [] { press(A_AT), moveTo(AWAY), moveTo(A_AT), release(A_AT); }, {"A"}},
        {"drag onto another item", [] { press(A_AT), moveTo(B_AT), release(B_AT); }, {"B"}},
        {"press away, release on item", [] { press(AWAY), moveTo(A_AT), release(A_AT); }, {}},
        {"edge of the item counts",
         [] {
             // This is (462, 370), A's exact top-right corner; points on the border count as
             // inside.
             const Vec2 corner = A_AT + Vec2(ITEM_SIZE.width / 2, ITEM_SIZE.height / 2);
             press(corner), release(corner);
         },
         {"A"}},
        {"just past the edge",
         [] {
             // This is (463, 350), one unit past A's right edge, and it must miss.
             const Vec2 outside = A_AT + Vec2(ITEM_SIZE.width / 2 + 1.0F, 0.0F);
             press(outside), release(outside);
         },
         {}},
    };
    for (const Gesture& gesture : gestures) {
        activations.clear();
        gesture.play();
        EXPECT_EQ(activations, gesture.expected) << gesture.name;
        EXPECT_FALSE(itemA->isSelected() || itemB->isSelected()) << gesture.name;
    }
}

// Each hider first blocks a click on A, then is undone, and the same click must fire A once, so
// the blocking is shown to be reversible. The bool argument means hide or disable.
TEST_F(MenuTest, HiddenOrDisabledItemsAndHiddenAncestorsDoNotReact) {
    const std::vector<std::pair<const char*, std::function<void(bool)>>> hiders = {
        {"hidden item", [this](bool hide) { itemA->setVisible(!hide); }},
        {"disabled item", [this](bool hide) { itemA->setEnabled(!hide); }},
        {"hidden menu", [this](bool hide) { menu->setVisible(!hide); }},
        {"disabled menu", [this](bool hide) { menu->setEnabled(!hide); }},
        {"hidden scene", [this](bool hide) { scene->setVisible(!hide); }},
    };
    // Activations are cleared for each hider, so the check after re-showing counts only this
    // round's click.
    for (const auto& [name, hide] : hiders) {
        activations.clear();
        hide(true);
        press(A_AT), release(A_AT);
        EXPECT_TRUE(activations.empty()) << name;
        hide(false);
        press(A_AT), release(A_AT);
        EXPECT_EQ(activations, std::vector<std::string>{"A"}) << name << " shown again";
    }
}

// A hidden Layer two levels up also blocks input. The inner item sits at the menu's origin, so
// moving the menu to AWAY centres the item there.
TEST_F(MenuTest, AnItemInsideAHiddenLayerDoesNotReact) {
    Layer* layer = Layer::create();
    Menu* inner = Menu::create(makeItem("inner", Vec2::ZERO), nullptr);
    inner->setPosition(AWAY);
    layer->addChild(inner);
    scene->addChild(layer);
    layer->setVisible(false);

    press(AWAY), release(AWAY);
    EXPECT_TRUE(activations.empty());
}

// The lower layer at z -1 gets a touch listener that claims every touch and a mouse listener. A
// hit on A is swallowed from the touch listener, yet the mouse listener still sees down and up. A
// miss is not claimed by the menu, so the touch reaches the lower listener before the mouse
// events.
TEST_F(MenuTest, ThePressIsSwallowedFromLowerTouchListenersButMouseListenersSeeIt) {
    std::vector<std::string> seen;
    Layer* below = Layer::create();
    scene->addChild(below, -1);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&seen](Touch*, Event*) {
        seen.emplace_back("touch");
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, below);
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&seen](EventMouse*) { seen.emplace_back("down"); };
    mouse->onMouseUp = [&seen](EventMouse*) { seen.emplace_back("up"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, below);

    press(A_AT), release(A_AT);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(activations, std::vector<std::string>{"A"});

    seen.clear();
    press(AWAY), release(AWAY);
    EXPECT_EQ(seen, (std::vector<std::string>{"touch", "down", "up"})) << "a miss passes the touch on";
}

// The second menu is added later at the same z-order, and its item at the same spot takes the
// press, so A does not fire.
TEST_F(MenuTest, TheFrontMenuTakesAPressOnOverlappingItems) {
    Menu* front = Menu::create(makeItem("front", A_AT - CENTRE), nullptr);
    scene->addChild(front);

    press(A_AT), release(A_AT);
    EXPECT_EQ(activations, std::vector<std::string>{"front"});
}

// The local point at half A's size maps to A_AT, the menu's centre plus A's offset. Moving a menu
// to AWAY carries its zero-offset item there.
TEST_F(MenuTest, ItemsInAMenuArePlacedFromTheWindowCentre) {
    EXPECT_EQ(itemA->convertToWorldSpace(Vec2(ITEM_SIZE.width / 2, ITEM_SIZE.height / 2)), A_AT);
    Menu* moved = Menu::create(makeItem("moved", Vec2::ZERO), nullptr);
    moved->setPosition(AWAY);
    scene->addChild(moved);
    press(AWAY), release(AWAY);
    EXPECT_EQ(activations, std::vector<std::string>{"moved"});
}

// Scaled by 2 about its centre, A spans 100 units either side, so a point 90 units right hits it,
// though it lies outside the unscaled 50-unit half-width.
TEST_F(MenuTest, AScaledItemIsHitWhereItIsDrawn) {
    itemA->setScale(2.0F);
    const Vec2 insideOnlyWhenScaled = A_AT + Vec2(ITEM_SIZE.width * 0.9F, 0.0F);
    press(insideOnlyWhenScaled), release(insideOnlyWhenScaled);
    EXPECT_EQ(activations, std::vector<std::string>{"A"});
}

// The callback detaches A at once, since its parent is already null inside the callback. After a
// frame the menu holds only B, and a later click on A's spot fires nothing.
TEST_F(MenuTest, ACallbackMayRemoveItsOwnItem) {
    itemA->setCallback([this](Ref* sender) {
        activations.emplace_back("A");
        static_cast<Node*>(sender)->removeFromParent();
        EXPECT_EQ(static_cast<MenuItem*>(sender)->getParent(), nullptr);
    });
    press(A_AT), release(A_AT);
    step();
    EXPECT_EQ(activations, std::vector<std::string>{"A"});
    EXPECT_EQ(menu->getChildrenCount(), 1U);
    press(A_AT), release(A_AT);
    EXPECT_EQ(activations.size(), 1U) << "the removed item is gone";
}

// The menu removes itself during its own dispatch; after a frame the scene has no children left.
TEST_F(MenuTest, ACallbackMayRemoveItsMenu) {
    itemA->setCallback([this](Ref*) {
        activations.emplace_back("A");
        menu->removeFromParent();
    });
    press(A_AT), release(A_AT);
    step();
    EXPECT_EQ(activations, std::vector<std::string>{"A"});
    EXPECT_EQ(scene->getChildrenCount(), 0U);
}

// Two frames give replaceScene time to switch, after which the running scene is no longer the
// fixture's.
TEST_F(MenuTest, ACallbackMayEmptyAndReplaceTheWholeScene) {
    itemA->setCallback([this](Ref*) {
        activations.emplace_back("A");
        scene->removeAllChildren();
        director()->replaceScene(Scene::create());
    });
    press(A_AT), release(A_AT);
    step(2);
    EXPECT_EQ(activations, std::vector<std::string>{"A"});
    EXPECT_NE(director()->getRunningScene(), scene);
}

TEST_F(MenuTest, LeavingTheSceneMidPressDropsTheSelection) {
    // The RefPtr keeps the menu alive while it is out of the scene, so it can be added back.
    const RefPtr<Menu> keep(menu);
    press(A_AT);
    // Leaving the scene mid-press deselects A. The release after re-adding must not fire, because
    // that press was dropped; a fresh click works again.
    menu->removeFromParent();
    EXPECT_FALSE(itemA->isSelected());
    scene->addChild(menu);
    step();
    release(A_AT);
    EXPECT_TRUE(activations.empty());
    press(A_AT), release(A_AT);
    EXPECT_EQ(activations, std::vector<std::string>{"A"}) << "the menu takes presses again";
}

}  // namespace
}  // namespace engine::menutest
