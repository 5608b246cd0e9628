#include "hud/Bag.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"

#include "common/SharedFrameCache.h"
#include "hud/Buff.h"
#include "hud/Stuff.h"
#include "model/HeroState.h"

using namespace engine;

namespace {

// The digit keys 1 to 6 of the main keyboard, in order.
constexpr std::array<KeyCode, Bag::CAPACITY> DIGIT_KEYS = {KeyCode::KEY_1, KeyCode::KEY_2, KeyCode::KEY_3,
                                                           KeyCode::KEY_4, KeyCode::KEY_5, KeyCode::KEY_6};

// Labels shown over an item stay this far inside the window's edges.
constexpr float LABEL_MARGIN = 4.0F;

// The labels are centred over their item, which would leave much of a long
// description outside the window for the items next to its left edge; a
// shown label is moved sideways just enough to be read whole.
void fitInsideWindow(const Stuff& item, Label& label) {
    const float centreX = item.getContentSize().width * 0.5F;
    const float halfWidth = label.getContentSize().width * 0.5F;
    const float left = item.convertToWorldSpace(Vec2(centreX - halfWidth, 0.0F)).x;
    const float right = item.convertToWorldSpace(Vec2(centreX + halfWidth, 0.0F)).x;
    const float windowWidth = Director::getInstance()->getVisibleSize().width;
    const float shift = std::max(0.0F, LABEL_MARGIN - left) - std::max(0.0F, right - (windowWidth - LABEL_MARGIN));
    label.setPositionX(centreX + shift);
}

void showLabels(Stuff& item, bool shown) {
    for (Label* label : {item.nameLabel, item.descriptionLabel}) {
        if (shown) fitInsideWindow(item, *label);
        label->setVisible(shown);
    }
    item.setLocalZOrder(item.getLocalZOrder() + (shown ? 1 : -1));
}

void showPanel(Stuff& item, bool shown) {
    item.panel->setVisible(shown);
    item.setLocalZOrder(item.getLocalZOrder() + (shown ? 1 : -1));
}

}  // namespace

Bag* Bag::create(HeroState* hero) { return createAutoreleased<Bag>(hero); }

bool Bag::init(HeroState* hero) {
    hero_ = hero;
    SpriteFrame* frame = sharedFrame(FRAME);
    if (frame == nullptr || !Sprite::init()) return false;
    setSpriteFrame(frame);

    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
    mouse->onMouseDown = [this](EventMouse* event) { onMouseDown(event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, this);
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, this);

    return true;
}

// Items already in the bag keep their slots; the carried ones fill the free
// slots from the lowest, in the order they were carried.
void Bag::onEnter() {
    occupied.fill(false);
    for (const Stuff* item : items()) occupied[static_cast<std::size_t>(item->slot)] = true;
    if (hero_ != nullptr) {
        for (const RefPtr<Node>& carried : hero_->carriedItems) {
            auto* item = dynamic_cast<Stuff*>(carried.get());
            if (item != nullptr && getChildrenCount() < CAPACITY) takeIn(item);
        }
        // Each item now lives on in the bag or, when it did not fit, dies here.
        hero_->carriedItems.clear();
    }
    Sprite::onEnter();
}

bool Bag::addItem(Stuff* item) {
    if (item == nullptr || getChildrenCount() >= CAPACITY) return false;
    item->setPosition(convertToNodeSpace(item->getPosition()));
    takeIn(item);
    return true;
}

// The item keeps its position value, now read in the bag's space, and glides
// from there into its slot, slowing down at the end.
void Bag::takeIn(Stuff* item) {
    const RefPtr<Stuff> keep(item);
    if (item->getParent() != nullptr) item->removeFromParent();
    addChild(item);
    const auto freeSlot =
        static_cast<std::size_t>(std::find(occupied.begin(), occupied.end(), false) - occupied.begin());
    occupied[freeSlot] = true;
    item->slot = static_cast<int>(freeSlot);
    item->bagEntry = nextEntry_++;
    item->user = hero_;
    glideIntoSlot(item, GLIDE_SEC);
}

void Bag::glideIntoSlot(Stuff* item, float durationSec) {
    const Vec2 slotPosition = SLOT_POSITIONS[static_cast<std::size_t>(item->slot)];
    Action* glide = item->runAction(EaseSineOut::create(
        Spawn::create(ScaleTo::create(durationSec, 1.0F), MoveTo::create(durationSec, slotPosition))));
    if (glide != nullptr) glide->setTag(GLIDE_ACTION_TAG);
}

std::vector<SavedItem> Bag::savedItems(const std::vector<RefPtr<Node>>& carried) const {
    std::vector<SavedItem> kept;
    std::array<bool, CAPACITY> taken{};
    for (const Stuff* item : items()) {
        SavedItem saved{item->entryName, item->slot, item->getPositionX(), item->getPositionY(), 0.0F};
        const auto* glide =
            dynamic_cast<const ActionInterval*>(getActionManager()->getActionByTag(GLIDE_ACTION_TAG, item));
        if (glide != nullptr) saved.glideSec = std::max(0.0F, glide->getDuration() - glide->getElapsed());
        taken[static_cast<std::size_t>(item->slot)] = true;
        kept.push_back(std::move(saved));
    }
    for (const RefPtr<Node>& node : carried) {
        const auto* item = dynamic_cast<const Stuff*>(node.get());
        if (item == nullptr || kept.size() >= CAPACITY) continue;
        const auto slot = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
        taken[slot] = true;
        kept.push_back(
            {item->entryName, static_cast<int>(slot), item->getPositionX(), item->getPositionY(), GLIDE_SEC});
    }
    return kept;
}

// Items the catalogue no longer knows, or whose slot is taken, stay out.
void Bag::restoreItems(const std::vector<SavedItem>& kept) {
    for (const SavedItem& saved : kept) {
        const ItemDef* entry = Stuff::catalogueEntry(saved.name);
        const auto slot = static_cast<std::size_t>(saved.slot);
        if (entry == nullptr || slot >= CAPACITY || occupied[slot]) continue;
        Stuff* item = Stuff::createKept(*entry);
        if (item == nullptr) continue;
        addChild(item);
        occupied[slot] = true;
        item->slot = saved.slot;
        item->bagEntry = nextEntry_++;
        item->user = hero_;
        item->setPosition(saved.x, saved.y);
        if (saved.glideSec > 0.0F) glideIntoSlot(item, saved.glideSec);
    }
}

void Bag::saveToHero() {
    if (hero_ == nullptr) return;
    hero_->carriedItems.clear();
    if (restartRequested) return;
    for (Stuff* item : items()) {
        hero_->carriedItems.emplace_back(item);
        item->removeFromParentAndCleanup(false);
        // A glide is into a slot of this bag. Left paused, it would resume
        // next to the next bag's own glide, and the two moves add up: the
        // item would land off screen. It stops where it is, and the next
        // bag takes it in from there.
        item->stopAllActions();
    }
}

void Bag::applyCarriedEffects() {
    for (const Stuff* item : items()) {
        if (item->buff == nullptr || hero_ == nullptr || hero_->health == HeroState::NO_HEALTH) continue;
        hero_->addHealth(item->buff->healthPerOpening);
    }
}

// The slot is read before the item goes: this may release its last reference.
void Bag::removeChild(Node* child, bool cleanup) {
    const auto* item = dynamic_cast<const Stuff*>(child);
    if (item != nullptr && item->getParent() == this && item->slot >= 0 &&
        static_cast<std::size_t>(item->slot) < CAPACITY) {
        occupied[static_cast<std::size_t>(item->slot)] = false;
    }
    Sprite::removeChild(child, cleanup);
}

std::vector<Stuff*> Bag::items() const {
    std::vector<Stuff*> inBag;
    inBag.reserve(getChildrenCount());
    for (Node* child : getChildren()) inBag.push_back(static_cast<Stuff*>(child));
    std::sort(inBag.begin(), inBag.end(), [](const Stuff* a, const Stuff* b) { return a->bagEntry < b->bagEntry; });
    return inBag;
}

// Over an item: its labels show and it draws above its neighbours; off it:
// they hide again.
void Bag::onMouseMove(EventMouse* event) {
    const Vec2 point = convertToNodeSpace(event->getLocation());
    for (Stuff* item : items()) {
        const bool over = item->getBoundingBox().containsPoint(point);
        if (over != item->nameLabel->isVisible()) showLabels(*item, over);
    }
}

// A press on a hovered item opens its panel; a press anywhere else closes
// every open panel. A panel's button still acts on its release, as its menu
// took the press before this handler hid the panel.
void Bag::onMouseDown(EventMouse* /*event*/) {
    for (Stuff* item : items()) {
        const bool hovered = item->nameLabel->isVisible();
        if (hovered != item->panel->isVisible()) showPanel(*item, hovered);
    }
}

void Bag::onKeyPressed(KeyCode keyCode) {
    const auto key = std::find(DIGIT_KEYS.begin(), DIGIT_KEYS.end(), keyCode);
    if (key == DIGIT_KEYS.end()) return;
    const auto index = static_cast<std::size_t>(key - DIGIT_KEYS.begin());
    const std::vector<Stuff*> inBag = items();
    if (index < inBag.size()) inBag[index]->use();
}
