#include "hud/Stuff.h"

#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include "common/Random.h"
#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "hud/Buff.h"
#include "hud/HoverLabel.h"
#include "hud/ItemLabels.h"
#include "hud/LabelPlate.h"
#include "model/ItemCatalogue.h"

using namespace engine;

Stuff* Stuff::create(const ItemDef& entry) { return createAutoreleased<Stuff>(entry); }

bool Stuff::init(const ItemDef& entry) {
    if (random_source::draw() % entry.chance != 0) return false;
    return initKept(entry);
}

Stuff* Stuff::createFound() {
    for (const ItemDef& entry : ItemCatalogue) {
        if (Stuff* item = create(entry)) return item;
    }
    return nullptr;
}

Stuff* Stuff::createKept(const ItemDef& entry) { return createAutoreleasedWith<Stuff>(&Stuff::initKept, entry); }

const ItemDef* Stuff::catalogueEntry(const std::string& name) {
    const auto entry = std::find_if(ItemCatalogue.begin(), ItemCatalogue.end(),
                                    [&name](const ItemDef& candidate) { return candidate.name == name; });
    return entry == ItemCatalogue.end() ? nullptr : &*entry;
}

bool Stuff::initKept(const ItemDef& entry) {
    entryName = entry.name;
    if (!Sprite::initWithSpriteFrame(sharedFrame(entry.image))) return false;
    if (!addLabels(entry) || !addBuff(entry)) return false;
    effect = entry.effect;
    return addPanel(entry.usable);
}

// The description is placed first; the name stands on top of it. The plate
// comes before both, so that it is drawn under them, and follows them
// whenever the bag shows or hides one.
bool Stuff::addLabels(const ItemDef& entry) {
    HoverLabel* name = HoverLabel::create(tr(entry.name));
    HoverLabel* description = HoverLabel::create(tr(entry.description));
    labelPlate = LabelPlate::create();
    if (name == nullptr || description == nullptr || labelPlate == nullptr) return false;
    addChild(labelPlate);
    nameLabel = name;
    descriptionLabel = description;
    for (HoverLabel* label : {name, description}) {
        label->setVisible(false);
        label->onVisibilityChanged = [this] { labelPlate->fitBehind({nameLabel, descriptionLabel}); };
        addChild(label);
    }
    item_labels::placeAboveCentre(*this, *descriptionLabel);
    nameLabel->setPosition(descriptionLabel->getPositionX(),
                           descriptionLabel->getPositionY() + descriptionLabel->getContentSize().height);
    return true;
}

bool Stuff::addBuff(const ItemDef& entry) {
    if (!entry.hasBuff) return true;
    buff = Buff::create(entry.buffImage, entry.buffCode, entry.healthPerOpening, entry.buffExtra);
    if (buff == nullptr) return false;
    buff->titleLabel->setString(entry.buffTitle);
    buff->descriptionLabel->setString(entry.buffDescription);
    buff->setVisible(false);
    addChild(buff);
    return true;
}

// Drop on the left, cancel under the item's centre, use on the right.
bool Stuff::addPanel(bool usable) {
    struct Button {
        const char* frameName;
        int tag;
        float offsetX;
    };
    const float centreX = getContentSize().width * 0.5F;
    panel = Menu::create();
    for (const Button& button : {Button{FRAME_DROP, TAG_DROP, -BUTTON_SPACING}, Button{FRAME_CANCEL, TAG_CANCEL, 0.0F},
                                 Button{FRAME_USE, TAG_USE, BUTTON_SPACING}}) {
        if (button.tag == TAG_USE && !usable) continue;
        SpriteFrame* frame = sharedFrame(button.frameName);
        if (frame == nullptr) return false;
        MenuItemImage* item = MenuItemImage::create();
        item->setNormalSpriteFrame(frame);
        item->setCallback([this](Ref* sender) { menuCallback(sender); });
        item->setPosition(centreX + button.offsetX, BUTTON_Y);
        item->setTag(button.tag);
        panel->addChild(item);
    }
    panel->setPosition(Vec2::ZERO);
    panel->setTag(TAG_PANEL);
    panel->setVisible(false);
    addChild(panel);
    return true;
}

void Stuff::menuCallback(Ref* sender) {
    const auto* button = dynamic_cast<Node*>(sender);
    if (button == nullptr) return;
    switch (button->getTag()) {
        case TAG_USE: use(); break;
        case TAG_DROP: drop(); break;
        case TAG_CANCEL: closePanel(); break;
        default: break;
    }
}

void Stuff::use() {
    // The effect may read the hero only; the item itself goes afterwards.
    if (effect && user != nullptr) effect(*user);
    leaveBag();
}

void Stuff::drop() { leaveBag(); }

// The bag frees the slot as the item leaves it. It may hold the last
// reference: the item can be destroyed here, so nothing touches it afterwards.
void Stuff::leaveBag() { removeFromParent(); }

// Undoes the raise the bag made when it showed the panel.
void Stuff::closePanel() {
    if (!panel->isVisible()) return;
    panel->setVisible(false);
    setLocalZOrder(getLocalZOrder() - 1);
}
