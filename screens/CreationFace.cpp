#include "screens/CreationFace.h"

#include <memory>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/Scale9Sprite.h"

#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "model/HeroName.h"
#include "model/HeroState.h"
#include "screens/HeroKeeper.h"
#include "screens/KeptHeroPanel.h"
#include "screens/Navigator.h"
#include "screens/TitleTag.h"

using namespace engine;

namespace {

constexpr const char* FONT = NC_("font family", "黑体");
constexpr float BACKGROUND_SCALE = 2.0F;
constexpr float HEADING_SIZE = 40.0F;
constexpr float HEADING_ABOVE_CENTRE = 120.0F;
constexpr float PROMPT_SIZE = 30.0F;
constexpr float PROMPT_ABOVE_CENTRE = 40.0F;
constexpr Size NAME_BOX_SIZE{300.0F, 60.0F};
constexpr float NAME_FONT_SIZE = 36.0F;
constexpr float NAME_BOX_SCALE = 0.8F;
constexpr float CONFIRM_BELOW_CENTRE = 80.0F;
// Just under the name box, above 确定, as a text field's hint (beside the
// box it ran over the panel's frame), in the kept-hero panel's colour for
// what the player should know.
constexpr const char* NAME_LIMIT_PREFIX = N_("名字最多 ");
constexpr const char* NAME_LIMIT_SUFFIX = N_(" 个字");
constexpr float NAME_LIMIT_SIZE = 20.0F;
constexpr float NAME_LIMIT_GAP = 4.0F;
constexpr Color3B NAME_LIMIT_COLOUR{255, 170, 120};
// Long enough to be read, as a text field's tooltip stays.
constexpr float NAME_LIMIT_SHOWN_SEC = 3.0F;

}  // namespace

void CreationFace::build(const Size& visible, const MenuItem::Callback& onItem) {
    const Vec2 centre(visible.width / 2, visible.height / 2);
    Sprite* background = spriteFromFrame("peo_bg.png", IfFrameMissing::BLANK);
    background->setPosition(centre);
    background->setScale(BACKGROUND_SCALE);
    layer_.addChild(background);

    LabelTTF* heading =
        LabelTTF::create(tr("创建角色"), FONT, HEADING_SIZE, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::TOP);
    heading->setPosition(centre.x, centre.y + HEADING_ABOVE_CENTRE);
    layer_.addChild(heading);
    LabelTTF* prompt = LabelTTF::create(tr("输入角色名字"), FONT, PROMPT_SIZE, Size::ZERO, TextHAlignment::CENTER,
                                        TextVAlignment::TOP);
    prompt->setPosition(centre.x, centre.y + PROMPT_ABOVE_CENTRE);
    layer_.addChild(prompt);

    nameBox_ = EditBox::create(NAME_BOX_SIZE, Scale9Sprite::createWithSpriteFrame(sharedFrame("9.png")));
    nameBox_->setTag(TAG_NAME_BOX);
    nameBox_->setPosition(centre);
    nameBox_->setFont(FONT, NAME_FONT_SIZE);
    nameBox_->setInputMode(EditBox::InputMode::ANY);
    nameBox_->setScale(NAME_BOX_SCALE);
    nameBox_->setMaxLength(hero_name::MAX_CHARACTERS);
    nameBox_->setLimitReachedCallback([this] { showNameLimit(); });
    layer_.addChild(nameBox_);
    addNameLimit(centre);

    MenuItemFont* confirm = MenuItemFont::create(tr("确定"), onItem);
    confirm->setFontNameObj(FONT);
    confirm->setTag(TAG_CONFIRM);
    confirm->setPosition(Vec2::ZERO);
    // The confirm item keeps the size in force when it was made; every text
    // button made from now on, here or on other screens, is this size.
    MenuItemFont::setFontSize(MENU_FONT_SIZE);
    confirmMenu_ = Menu::create(confirm);
    confirmMenu_->setTag(TAG_CONFIRM_MENU);
    confirmMenu_->setPosition(centre.x, centre.y - CONFIRM_BELOW_CENTRE);
    layer_.addChild(confirmMenu_);
    addKeptHeroPanel();
}

// Hidden until the box refuses characters at its limit.
void CreationFace::addNameLimit(const Vec2& centre) {
    nameLimit_ =
        Label::create(tr(NAME_LIMIT_PREFIX) + std::to_string(hero_name::MAX_CHARACTERS) + tr(NAME_LIMIT_SUFFIX), FONT,
                      NAME_LIMIT_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    nameLimit_->setColor(NAME_LIMIT_COLOUR);
    nameLimit_->setAnchorPoint(Vec2(0.5F, 1.0F));
    nameLimit_->setPosition(centre.x, centre.y - NAME_BOX_SIZE.height * NAME_BOX_SCALE / 2 - NAME_LIMIT_GAP);
    nameLimit_->setVisible(false);
    layer_.addChild(nameLimit_, 0, TAG_NAME_LIMIT);
}

// Each refusal shows it for the whole time again.
void CreationFace::showNameLimit() {
    Label* limit = nameLimit_;
    limit->stopAllActions();
    limit->setVisible(true);
    limit->runAction(Sequence::create(DelayTime::create(NAME_LIMIT_SHOWN_SEC),
                                      CallFunc::create([limit] { limit->setVisible(false); })));
}

// Only with a keeper that found a hero or has something to say.
void CreationFace::addKeptHeroPanel() {
    const HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr || (!keeper->kept() && keeper->notice().empty())) return;
    keptHeroPanel_ = KeptHeroPanel::create(keeper->kept(), keeper->notice(), [this] { continueKeptHero(); });
    layer_.addChild(keptHeroPanel_, 0, TAG_KEPT_HERO);
}

void CreationFace::continueKeptHero() {
    HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr) return;
    keeper->continueKept();
}

void CreationFace::enable(bool enabled) {
    confirmMenu_->setEnabled(enabled);
    nameBox_->setEnabled(enabled);
}

// A name of nothing but blanks is no name, as an empty one.
void CreationFace::confirmName() {
    const std::string name = hero_name::trimmed(nameBox_->getText());
    if (name.empty()) return;
    HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr || !keeper->kept() || keptHeroPanel_ == nullptr) {
        createHero(name);
        return;
    }
    keptHeroPanel_->askToAbandon(
        [keeper, name] {
            keeper->dropKept();
            createHero(name);
        },
        [this](bool enabled) { enable(enabled); });
}

void CreationFace::createHero(const std::string& name) {
    Navigator& navigator = Navigator::current();
    navigator.heroBegins(std::make_unique<HeroState>(name));
    navigator.toTitle();
}
