/*
 * A Menu tracks one touch at a time through a two-state machine: a one-by-one touch listener
 * forwards to the private handlers; a press selects the last-added enabled, visible item under the
 * point, moves reselect, release activates, and cancel only unselects. removeChild drops the
 * selection if the selected item goes.
 */
#include "engine/ui/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size window = getContentSize();
    // Placed at half its own content size.
    setPosition(window.width / 2, window.height / 2);
    // Colour and opacity set on the menu cascade to its items.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        if (item) addItem(item);
    }
    registerTouchListener();
    return true;
}

void Menu::registerTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The counter only grows, so removed items' z-orders are never reused.
void Menu::addItem(MenuItem* item) { addChild(item, nextItemZOrder_++); }

void Menu::removeChild(Node* child, bool cleanup) {
    // Removing the selected item mid-touch returns to WAITING, so later moves and the release are
    // ignored.
    if (selectedItem_.get() == child) {
        selectedItem_.reset();
        state_ = State::WAITING;
    }
    Layer::removeChild(child, cleanup);
}

bool Menu::onTouchBegan(Touch* touch, Event* /*event*/) {
    // Only one touch is tracked; a press that hits no item is not claimed.
    if (state_ != State::WAITING || !enabled_ || !isShownWithAncestors()) return false;
    MenuItem* item = itemForTouch(*touch);
    if (!item) return false;
    state_ = State::TRACKING_TOUCH;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (state_ != State::TRACKING_TOUCH) return;
    MenuItem* item = itemForTouch(*touch);
    // Moving off every item selects nothing, so a release there activates nothing.
    if (item != selectedItem_.get()) select(item);
}

void Menu::onTouchEnded(Touch* /*touch*/, Event* /*event*/) {
    if (state_ != State::TRACKING_TOUCH) return;
    // The callback may remove this menu, the item or the whole scene; both
    // stay alive until it returns.
    const RefPtr<Menu> keepMenu(this);
    const RefPtr<MenuItem> item = std::move(selectedItem_);
    state_ = State::WAITING;
    // Activates only if the item is still a child of this menu.
    if (item && item->getParent() == this) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {
    if (state_ != State::TRACKING_TOUCH) return;
    const RefPtr<MenuItem> item = std::move(selectedItem_);
    state_ = State::WAITING;
    if (item) item->unselected();
}

void Menu::select(MenuItem* item) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset(item);
    if (item) item->selected();
}

bool Menu::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    const std::vector<Node*>& children = getChildren();
    // Later children are tried first, so the most recently added overlapping item wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(touch.getLocation());
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
