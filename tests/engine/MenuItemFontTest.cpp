/*
 * Tests MenuItemFont against a scene and press helpers from MenuTestBase. The class default font
 * size is read only when an item is made, while per-item setters and setString resize just that
 * item. Items resize about their centre, with the item's content size equal to its label's and the
 * label kept at the item's origin. Pressing zooms an item, activating restores its scale, and a
 * disabled item is greyed and makes no callback.
 */
#include <gtest/gtest.h>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "tests/engine/MenuTestSupport.h"

namespace engine::menutest {
namespace {

using MenuItemFontTest = MenuTestBase;

TEST_F(MenuItemFontTest, NewItemsTakeTheDefaultSizeInForceWhenMade) {
    EXPECT_EQ(MenuItemFont::getFontSize(), 32) << "the default at program start";
    MenuItemFont* before = MenuItemFont::create("确定");
    // Changing the default after creation leaves items already made at their size.
    MenuItemFont::setFontSize(40);
    MenuItemFont* after = MenuItemFont::create("确定");

    EXPECT_EQ(before->getFontSizeObj(), 32);
    EXPECT_EQ(after->getFontSizeObj(), 40);
    EXPECT_EQ(before->getLabel()->getSystemFontSize(), 32.0F);
    EXPECT_EQ(after->getLabel()->getSystemFontSize(), 40.0F);
    EXPECT_GT(after->getContentSize().height, before->getContentSize().height);
}

TEST_F(MenuItemFontTest, PerItemSettersResizeOnlyThatItemAboutItsCentre) {
    MenuItemFont* item = MenuItemFont::create("操作");
    MenuItemFont* other = MenuItemFont::create("操作");
    item->setPosition(300.0F, 200.0F);
    const Size big = item->getContentSize();
    const Vec2 centre(item->getBoundingBox().getMidX(), item->getBoundingBox().getMidY());

    item->setFontSizeObj(25);
    item->setFontNameObj("黑体");

    EXPECT_EQ(item->getFontNameObj(), "黑体");
    EXPECT_EQ(item->getLabel()->getSystemFontName(), "黑体");
    EXPECT_EQ(item->getContentSize(), item->getLabel()->getContentSize());
    EXPECT_LT(item->getContentSize().width, big.width);
    // After both setters the bounding-box centre is where it was before them, so the smaller text
    // shrinks toward the middle.
    EXPECT_FLOAT_EQ(item->getBoundingBox().getMidX(), centre.x);
    EXPECT_FLOAT_EQ(item->getBoundingBox().getMidY(), centre.y);
    EXPECT_EQ(other->getContentSize(), big) << "other items keep their size";
    EXPECT_EQ(MenuItemFont::getFontSize(), 32) << "the class default is untouched";
}

TEST_F(MenuItemFontTest, SetStringResizesTheItemAboutItsCentre) {
    MenuItemFont* item = MenuItemFont::create("成绩>");
    item->setPosition(100.0F, 100.0F);
    const float width = item->getContentSize().width;

    item->setString("<收回收回收回");

    EXPECT_EQ(item->getString(), "<收回收回收回");
    EXPECT_GT(item->getContentSize().width, width);
    EXPECT_EQ(item->getContentSize(), item->getLabel()->getContentSize());
    EXPECT_FLOAT_EQ(item->getBoundingBox().getMidX(), 100.0F);
    EXPECT_EQ(item->getLabel()->getPosition(), Vec2::ZERO) << "the label stays at the bottom-left";
}

TEST_F(MenuItemFontTest, PressingZoomsTheItemAndActivationRestoresItsScale) {
    int calls = 0;
    MenuItemFont* item = MenuItemFont::create("菜单", [&calls](Ref*) { ++calls; });
    Menu* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    const Vec2 at(512.0F, 350.0F);

    press(at);
    // While the press is held, ten steps let the zoom reach 1.2.
    step(10);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2F);
    release(at);
    EXPECT_EQ(calls, 1);
    // Release calls back once and sets the scale straight back to 1, and ten more steps leave it
    // there.
    EXPECT_FLOAT_EQ(item->getScale(), 1.0F);
    step(10);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0F);
}

TEST_F(MenuItemFontTest, ADisabledItemIsGreyedAndDoesNotCallBack) {
    int calls = 0;
    MenuItemFont* item = MenuItemFont::create("确定", [&calls](Ref*) { ++calls; });
    item->setEnabled(false);
    // A disabled item's label takes DEFAULT_DISABLED_COLOR, and activating it makes no call.
    // Enabling it returns the label to white, and activation calls back again.
    EXPECT_EQ(item->getLabel()->getColor(), MenuItemLabel::DEFAULT_DISABLED_COLOR);
    item->activate();
    EXPECT_EQ(calls, 0);
    item->setEnabled(true);
    EXPECT_EQ(item->getLabel()->getColor(), Color3B::WHITE);
    item->activate();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::menutest
