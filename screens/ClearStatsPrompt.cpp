/*
 * Builds a modal confirm-or-cancel layer. create runs initWithAction, which lays down a dimmed
 * layer, a centred panel, two labels and a two-button menu, then registers a listener that
 * swallows touches. Either button calls answer, which removes the layer and runs the stored
 * callback only for confirm. button finds an item through the menu's tag, so callers can reach the
 * buttons from outside.
 */
#include "screens/ClearStatsPrompt.h"

#include <utility>

#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeRuntime.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "common/Translation.h"

using namespace engine;

namespace {

constexpr Color4B DIM{0, 0, 0, 170};
constexpr Color4B PANEL{40, 34, 30, 255};
constexpr Size PANEL_SIZE{460.0F, 200.0F};
constexpr const char* FONT = NC_("font family", "黑体");
constexpr float QUESTION_SIZE = 30.0F;
constexpr float WARNING_SIZE = 18.0F;
constexpr float QUESTION_ABOVE_MIDDLE = 55.0F;
constexpr float WARNING_ABOVE_MIDDLE = 12.0F;
constexpr float BUTTONS_BELOW_MIDDLE = 55.0F;
constexpr float BUTTON_APART = 110.0F;
constexpr int BUTTON_SIZE = 32;
constexpr Color3B CONFIRM_COLOUR{230, 80, 60};
// This tag must differ from the two button tags, because button() looks the menu up among the
// layer's children and then the item within it.
constexpr int MENU_TAG = 873;

}  // namespace

ClearStatsPrompt* ClearStatsPrompt::create(std::function<void()> confirmed) {
    return createAutoreleasedWith<ClearStatsPrompt>(
        [&](ClearStatsPrompt& prompt) { return prompt.initWithAction(std::move(confirmed)); });
}

bool ClearStatsPrompt::initWithAction(std::function<void()> confirmed) {
    if (!initWithColor(DIM)) return false;
    confirmed_ = std::move(confirmed);
    const Size screen = getContentSize();
    const Vec2 middle(screen.width / 2, screen.height / 2);

    LayerColor* panel = LayerColor::create(Color4B(PANEL), PANEL_SIZE.width, PANEL_SIZE.height);
    panel->setPosition(middle.x - PANEL_SIZE.width / 2, middle.y - PANEL_SIZE.height / 2);
    addChild(panel);
    Label* question = Label::create(tr(QUESTION), FONT, QUESTION_SIZE);
    question->setPosition(middle.x, middle.y + QUESTION_ABOVE_MIDDLE);
    addChild(question);
    Label* warning = Label::create(tr(WARNING), FONT, WARNING_SIZE);
    warning->setPosition(middle.x, middle.y + WARNING_ABOVE_MIDDLE);
    addChild(warning);

    MenuItemFont* confirm = MenuItemFont::create(tr(CONFIRM), [this](Ref* /*sender*/) { answer(true); });
    confirm->setFontSizeObj(BUTTON_SIZE);
    confirm->setFontNameObj(FONT);
    confirm->setColor(CONFIRM_COLOUR);
    confirm->setTag(TAG_CONFIRM);
    confirm->setPosition(middle.x - BUTTON_APART / 2, middle.y - BUTTONS_BELOW_MIDDLE);
    MenuItemFont* cancel = MenuItemFont::create(tr(CANCEL), [this](Ref* /*sender*/) { answer(false); });
    cancel->setFontSizeObj(BUTTON_SIZE);
    cancel->setFontNameObj(FONT);
    cancel->setTag(TAG_CANCEL);
    cancel->setPosition(middle.x + BUTTON_APART / 2, middle.y - BUTTONS_BELOW_MIDDLE);
    Menu* menu = Menu::create(confirm, cancel);
    // With the menu at the origin, the item positions given above are in the layer's coordinates,
    // the same as the labels.
    menu->setPosition(Vec2::ZERO);
    menu->setTag(MENU_TAG);
    addChild(menu);

    // The menu, drawn over the prompt, is asked first; this listener takes
    // every touch its buttons leave, before anything under the prompt.
    auto* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims every touch, so with swallowing on, no listener under the prompt
    // receives it.
    swallow->onTouchBegan = [](Touch* /*touch*/, Event* /*event*/) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

// The menu is found under MENU_TAG, so this relies on initWithAction having succeeded.
Node* ClearStatsPrompt::button(Tag tag) const { return getChildByTag(MENU_TAG)->getChildByTag(tag); }

// The prompt goes first: the action may rebuild the screen it stands on.
void ClearStatsPrompt::answer(bool confirm) {
    // This holds a reference so the prompt outlives removeFromParent while answer is still
    // running.
    const RefPtr<ClearStatsPrompt> keep(this);
    // The callback is copied before the removal, and the call below runs from this local copy.
    const std::function<void()> confirmed = confirmed_;
    removeFromParent();
    // Cancel only removes the prompt, and an empty callback is skipped.
    if (confirm && confirmed) confirmed();
}
