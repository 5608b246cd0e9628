/*
 * Builds the splash layer: a white background, the logo fading in from transparent, and the
 * translated credits near the bottom. A one-shot timer then asks the installed navigator for the
 * title screen. The credits style comes from one function, so the preload started at launch and
 * the label built here render the same text with the same font and size.
 */
#include "app/HelloWorld.h"

#include "engine/actions/FadeIn.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/TextRenderer.h"

#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "screens/Navigator.h"

using namespace engine;

namespace {

const char* const CREDITS =
    N_("扫雷冒险：一款边学二维游戏引擎边做出来的扫雷角色扮演游戏\n"
       "交流：欢迎在项目的问题列表里留言\n"
       "玩家群：和其他英雄一起切磋排雷心得\n"
       "音乐：Zandorel 团队用合成器原创\n"
       "网站：项目主页见随附的 README");

TextStyle creditsStyle() {
    return {HelloWorld::CREDITS_FONT, HelloWorld::CREDITS_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT,
            TextVAlignment::TOP};
}

}  // namespace

HelloWorld* HelloWorld::create() { return createAutoreleased<HelloWorld>(); }

void HelloWorld::preloadCredits() { TextRenderer::getInstance()->preloadText(tr(CREDITS), creditsStyle()); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();

    addChild(LayerColor::create(Color4B(255, 255, 255, 255)));

    Sprite* logo = spriteFromFrame("GAMELOGO.png", IfFrameMissing::BLANK);
    logo->setScale(LOGO_SCALE);
    logo->setPosition(visible.width / 2, visible.height / 2);
    addChild(logo);
    logo->setCascadeOpacityEnabled(true);
    // Starts transparent so the FadeIn run at the end of init has something to fade from;
    // cascading carries the opacity to the logo's children.
    logo->setOpacity(0);

    const TextStyle style = creditsStyle();
    Label* credits =
        Label::create(tr(CREDITS), style.fontName, style.fontSize, style.dimensions, style.hAlign, style.vAlign);
    // Set by the label's own height, so the credits stay above the bottom edge however many lines
    // they take.
    credits->setPosition(visible.width / 2, credits->getContentSize().height);
    credits->setColor(Color3B::BLACK);
    addChild(credits);

    logo->runAction(FadeIn::create(LOGO_FADE_SEC));
    // Fires once after SHOW_SEC (3.5 s), whatever the player does.
    scheduleOnce(&HelloWorld::goToTitle, SHOW_SEC);
    return true;
}

void HelloWorld::goToTitle(float /*elapsedSec*/) { Navigator::current().toTitle(); }
