/*
 * Checks MenuItemImage on the shared menu fixture, using frames that MenuTestBase loads into the
 * sprite frame cache. An empty item takes the original size of each normal frame set on it and
 * keeps a single image child anchored bottom-left. The selected image shows only between a press
 * and a release on the item. A real render shows the button at the window centre until its menu's
 * opacity is zero.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include "tests/engine/MenuTestSupport.h"

namespace engine::menutest {
namespace {

class MenuItemImageTest : public MenuTestBase {
protected:
    // Looks frames up by name in the shared cache, so two calls with the same name can be compared
    // by pointer, as the image check does.
    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); }
};

TEST_F(MenuItemImageTest, AnEmptyItemTakesTheSizeOfTheFrameItIsGiven) {
    MenuItemImage* item = MenuItemImage::create();
    EXPECT_EQ(item->getContentSize(), Size::ZERO);
    EXPECT_EQ(item->getChildrenCount(), 0U);

    item->setNormalSpriteFrame(frame("btn_start.png"));
    EXPECT_EQ(item->getContentSize(), frame("btn_start.png")->getOriginalSize());

    // The second normal frame replaces the first: the content size follows it and the child count
    // stays at one.
    item->setNormalSpriteFrame(frame("noneItem_true.png"));
    EXPECT_EQ(item->getContentSize(), frame("noneItem_true.png")->getOriginalSize());
    ASSERT_EQ(item->getChildrenCount(), 1U) << "the new image replaces the old one";
    // The cast holds because the assertion above leaves exactly one child, the image made from the
    // normal frame.
    auto* image = static_cast<Sprite*>(item->getChildren()[0]);
    EXPECT_EQ(image->getSpriteFrame(), frame("noneItem_true.png"));
    EXPECT_EQ(image->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
}

TEST_F(MenuItemImageTest, TheSelectedImageShowsOnlyWhilePressed) {
    MenuItemImage* item = MenuItemImage::create();
    item->setNormalSpriteFrame(frame("btn_start.png"));
    item->setSelectedSpriteFrame(frame("btn_help.png"));
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    scene->addChild(Menu::create(item, nullptr));
    // A one-item menu places its item at the window centre, so pressing here lands on it.
    const Vec2 at(512.0F, 350.0F);

    EXPECT_TRUE(normal->isVisible() && !selected->isVisible());
    press(at);
    EXPECT_TRUE(!normal->isVisible() && selected->isVisible());
    release(at);
    EXPECT_TRUE(normal->isVisible() && !selected->isVisible());
}

TEST_F(MenuItemImageTest, AButtonIsDrawnAtItsPlaceAndFadesWithItsMenu) {
    MenuItemImage* item = MenuItemImage::create();
    item->setNormalSpriteFrame(frame("btn_start.png"));
    Menu* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    step();
    const Vec2 centre(512.0F, 350.0F);
    const std::uint32_t shown = pixelAt(centre);
    // Only the low 24 bits are tested; the top byte of the pixel is ignored.
    EXPECT_NE(shown & 0xFFFFFFU, 0U) << "the button covers the window centre";

    // The test expects the menu's opacity to reach the item's image, so the next frame leaves the
    // centre pixel at zero.
    menu->setOpacity(0);
    step();
    EXPECT_EQ(pixelAt(centre) & 0xFFFFFFU, 0U) << "a transparent menu shows nothing";
}

}  // namespace
}  // namespace engine::menutest
