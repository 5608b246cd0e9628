/*
 * Builds a sprite panel of the hero's five totals and a text toggle into the title layer, and
 * slides the panel by its width each time the toggle is pressed. build must run before fold, which
 * reads the panel's position to choose a direction and relabels the toggle passed as sender.
 */
#include "screens/ResultsPanel.h"

#include <string>

#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "common/SharedFrameCache.h"
#include "common/TextFit.h"
#include "common/Translation.h"
#include "model/HeroState.h"
#include "screens/TitleTag.h"

using namespace engine;

namespace {

constexpr const char* FONT = NC_("font family", "黑体");
constexpr float NAME_LINE_SIZE = 20.0F;
constexpr float TOTAL_LINE_SIZE = 25.0F;
constexpr float TOGGLE_HEIGHT_FRACTION = 0.125F;
// The toggle is placed by its width, beside the panel's lines: a longer word
// than the Chinese is drawn smaller rather than over them.
constexpr float TOGGLE_MAX_WIDTH = 110.0F;
constexpr const char* FOLDED_IN = N_("成绩>");
constexpr const char* FOLDED_OUT = N_("<收回");

}  // namespace

void ResultsPanel::build(const Size& visible, const MenuItem::Callback& onItem, const HeroState& hero) {
    panel_ = spriteFromFrame("peo_data.png", IfFrameMissing::BLANK);
    const Size size = panel_->getContentSize();
    // Centred at minus a third of its width, the panel's right edge lands at a sixth of it: a
    // 300-wide panel is centred at -100 and shows only 0 to 50.
    panel_->setPosition(size.width / -3.0F, visible.height * 0.25F);
    panel_->setTag(TAG_RESULTS_PANEL);
    struct Line {
        std::string text;
        float fontSize;
        float y;
    };
    // The lines stand a sixth of the panel's height apart, from five sixths down to one sixth;
    // only the name uses the smaller size.
    const Line lines[] = {
        {tr("姓名 : ") + hero.name, NAME_LINE_SIZE, size.height / 6 * 5},
        {tr("排雷 : ") + std::to_string(hero.minesCleared), TOTAL_LINE_SIZE, size.height / 3 * 2},
        {tr("分数 : ") + std::to_string(hero.totalPoints), TOTAL_LINE_SIZE, size.height * 0.5F},
        {tr("所用时间 : ") + std::to_string(hero.totalSeconds), TOTAL_LINE_SIZE, size.height / 3},
        {tr("军衔 : ") + std::to_string(hero.rank), TOTAL_LINE_SIZE, size.height / 6},
    };
    for (const Line& line : lines) {
        Label* shown =
            Label::create(line.text, FONT, line.fontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
        shown->setPosition(size.width * 0.5F, line.y);
        panel_->addChild(shown);
    }
    layer_.addChild(panel_);

    MenuItemFont* toggle = MenuItemFont::create(tr(FOLDED_IN), onItem);
    toggle->setFontNameObj(FONT);
    const auto fontSize = static_cast<float>(toggle->getFontSizeObj());
    // Only a size that differs is set, cut toward zero to a whole point size.
    const float fitted = text_fit::sizeWithin(fontSize, toggle->getContentSize().width, TOGGLE_MAX_WIDTH);
    if (fitted != fontSize) toggle->setFontSizeObj(static_cast<int>(fitted));
    toggle->setTag(TAG_RESULTS_TOGGLE);
    // The toggle's x is its own width, measured after any refit.
    toggle->setPosition(toggle->getContentSize().width, visible.height * TOGGLE_HEIGHT_FRACTION);
    Menu* menu = Menu::create(toggle);
    menu->setPosition(Vec2::ZERO);
    menu->setAnchorPoint(Vec2::ZERO);
    layer_.addChild(menu);
}

// The direction comes from where the panel is at the click, so a click while
// it is still moving turns it back from there.
void ResultsPanel::fold(Ref* sender) {
    const float width = panel_->getContentSize().width;
    // Folded in, x is -w/3; folded out, it is 2w/3, so half the width parts the two: for w = 300,
    // -100 and 200 lie either side of 150.
    const bool out = panel_->getPositionX() > width / 2;
    static_cast<MenuItemFont*>(sender)->setString(tr(out ? FOLDED_IN : FOLDED_OUT));
    // Eased over FOLD_SEC, the move is a full width from the panel's current x.
    panel_->runAction(EaseSineOut::create(MoveBy::create(FOLD_SEC, Vec2(out ? -width : width, 0.0F))));
}
