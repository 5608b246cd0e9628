#include "screens/CreationFace.h"

#include <memory>

#include "engine/director/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/Scale9Sprite.h"

#include "common/SharedFrameCache.h"
#include "common/Utf8.h"
#include "model/HeroState.h"
#include "screens/HeroKeeper.h"
#include "screens/KeptHeroPanel.h"
#include "screens/Title.h"

using namespace engine;

namespace {

constexpr const char* FONT = "黑体";
constexpr float BACKGROUND_SCALE = 2.0F;
constexpr float HEADING_SIZE = 40.0F;
constexpr float HEADING_ABOVE_CENTRE = 120.0F;
constexpr float PROMPT_SIZE = 30.0F;
constexpr float PROMPT_ABOVE_CENTRE = 40.0F;
constexpr Size NAME_BOX_SIZE{300.0F, 60.0F};
constexpr float NAME_FONT_SIZE = 36.0F;
constexpr float NAME_BOX_SCALE = 0.8F;
constexpr float CONFIRM_BELOW_CENTRE = 80.0F;

}  // namespace

void CreationFace::build(const Size& visible, const MenuItem::Callback& onItem) {
    const Vec2 centre(visible.width / 2, visible.height / 2);
    Sprite* background = spriteFromFrame("peo_bg.png", IfFrameMissing::BLANK);
    background->setPosition(centre);
    background->setScale(BACKGROUND_SCALE);
    layer_.addChild(background);

    LabelTTF* heading = LabelTTF::create(toUtf8("创建角色"), FONT, HEADING_SIZE, Size::ZERO, TextHAlignment::CENTER,
                                         TextVAlignment::TOP);
    heading->setPosition(centre.x, centre.y + HEADING_ABOVE_CENTRE);
    layer_.addChild(heading);
    LabelTTF* prompt = LabelTTF::create(toUtf8("输入角色名字"), FONT, PROMPT_SIZE, Size::ZERO, TextHAlignment::CENTER,
                                        TextVAlignment::TOP);
    prompt->setPosition(centre.x, centre.y + PROMPT_ABOVE_CENTRE);
    layer_.addChild(prompt);

    EditBox* nameBox = EditBox::create(NAME_BOX_SIZE, Scale9Sprite::createWithSpriteFrame(sharedFrame("9.png")));
    nameBox->setTag(Title::TAG_NAME_BOX);
    nameBox->setPosition(centre);
    nameBox->setFont(FONT, NAME_FONT_SIZE);
    nameBox->setInputMode(EditBox::InputMode::ANY);
    nameBox->setScale(NAME_BOX_SCALE);
    layer_.addChild(nameBox);

    MenuItemFont* confirm = MenuItemFont::create(toUtf8("确定"), onItem);
    confirm->setFontNameObj(FONT);
    confirm->setTag(Title::TAG_CONFIRM);
    confirm->setPosition(Vec2::ZERO);
    // The confirm item keeps the size in force when it was made; every text
    // button made from now on, here or on other screens, is this size.
    MenuItemFont::setFontSize(Title::MENU_FONT_SIZE);
    Menu* menu = Menu::create(confirm);
    menu->setTag(Title::TAG_CONFIRM_MENU);
    menu->setPosition(centre.x, centre.y - CONFIRM_BELOW_CENTRE);
    layer_.addChild(menu);
    addKeptHeroPanel();
}

// Only with a keeper that found a hero or has something to say.
void CreationFace::addKeptHeroPanel() {
    const HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr || (!keeper->kept() && keeper->notice().empty())) return;
    layer_.addChild(KeptHeroPanel::create(keeper->kept(), keeper->notice(), [this] { continueKeptHero(); }), 0,
                    Title::TAG_KEPT_HERO);
}

void CreationFace::continueKeptHero() {
    HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr) return;
    if (Scene* next = keeper->continueKept()) Director::getInstance()->replaceScene(next);
}

void CreationFace::enable(bool enabled) {
    static_cast<Menu*>(layer_.getChildByTag(Title::TAG_CONFIRM_MENU))->setEnabled(enabled);
    static_cast<EditBox*>(layer_.getChildByTag(Title::TAG_NAME_BOX))->setEnabled(enabled);
}

void CreationFace::confirmName() {
    const std::string name = static_cast<EditBox*>(layer_.getChildByTag(Title::TAG_NAME_BOX))->getText();
    if (name.empty()) return;
    HeroKeeper* keeper = HeroKeeper::current();
    auto* panel = static_cast<KeptHeroPanel*>(layer_.getChildByTag(Title::TAG_KEPT_HERO));
    if (keeper == nullptr || !keeper->kept() || panel == nullptr) {
        createHero(name);
        return;
    }
    panel->askToAbandon(
        [keeper, name] {
            keeper->dropKept();
            createHero(name);
        },
        [this](bool enabled) { enable(enabled); });
}

void CreationFace::createHero(const std::string& name) {
    currentHero = std::make_unique<HeroState>(name);
    Director::getInstance()->replaceScene(Title::createScene());
}
