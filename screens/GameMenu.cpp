#include "screens/GameMenu.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include "common/SharedFrameCache.h"
#include "model/HeroState.h"
#include "screens/HeroKeeper.h"
#include "screens/Navigator.h"

using namespace engine;

namespace {

constexpr const char* BACKGROUND_FRAME = "menu_bg.png";

struct Button {
    int tag;
    const char* frame;
};
// Top to bottom.
constexpr Button BUTTONS[] = {
    {GameMenu::TAG_BACK, "menu_back.png"},
    {GameMenu::TAG_RESTART, "menu_reload.png"},
    {GameMenu::TAG_HELP, "menu_help.png"},
    {GameMenu::TAG_TITLE, "menu_title.png"},
};

}  // namespace

GameMenu* GameMenu::create(int mineCount, int rowCount, int columnCount, std::function<void()> giveUp) {
    return createAutoreleasedWith<GameMenu>([&](GameMenu& menu) {
        menu.giveUpMission = std::move(giveUp);
        return menu.init(mineCount, rowCount, columnCount);
    });
}

bool GameMenu::init(int mines, int rows, int columns) {
    if (!BaseScene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    mineCount = mines;
    rowCount = rows;
    columnCount = columns;

    Sprite* background = spriteFromFrame(BACKGROUND_FRAME, IfFrameMissing::BLANK);
    background->setPosition(visible.width / 2, visible.height / 2);
    background->setScale(BACKGROUND_SCALE);
    addChild(background);
    addButtons();

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// The column runs down from five sixths of the height, each button one
// image height and a gap below the one above.
void GameMenu::addButtons() {
    const Size visible = Director::getInstance()->getVisibleSize();
    Menu* menu = Menu::create();
    float y = visible.height / 6 * 5;
    for (const Button& button : BUTTONS) {
        MenuItemImage* item = MenuItemImage::create();
        item->setNormalSpriteFrame(sharedFrame(button.frame));
        item->setCallback([this](Ref* sender) { menuCallback(sender); });
        item->setTag(button.tag);
        item->setPosition(0.0F, y);
        menu->addItem(item);
        y -= item->getContentSize().height + ITEM_GAP;
    }
    menu->setPosition(visible.width / 5 * 4, 0.0F);
    addChild(menu);
}

void GameMenu::menuCallback(Ref* sender) {
    const auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr) return;
    switch (item->getTag()) {
        case TAG_BACK: backToMission(); return;
        case TAG_RESTART: restartMission(); return;
        case TAG_HELP: showHelp(); return;
        case TAG_TITLE: backToTitle(); return;
        default: return;
    }
}

void GameMenu::onKeyPressed(KeyCode keyCode) {
    if (keyCode == KeyCode::KEY_ESCAPE) backToMission();
}

void GameMenu::backToMission() { Navigator::current().back(); }

// The abandoned game goes with the menu: popping first makes the game scene
// the one the new game replaces, so the stack does not grow by a dead
// mission at every restart. The bag's items were saved when the menu was
// pushed, so the new game's bag takes them back.
void GameMenu::restartMission() {
    giveUpMission();
    restartRequested = true;
    Navigator& navigator = Navigator::current();
    navigator.back();
    navigator.toNewMission(mineCount, rowCount, columnCount);
}

// Leaving help brings this menu back.
void GameMenu::showHelp() { Navigator::current().toHelp(); }

// The mission under the menu is given up: from now on the hero is kept
// between missions, as the title face keeps it at once.
void GameMenu::backToTitle() {
    giveUpMission();
    HeroKeeper::setMissionInPlay(nullptr);
    Navigator& navigator = Navigator::current();
    navigator.back();
    navigator.toTitle();
}
