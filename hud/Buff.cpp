#include "hud/Buff.h"

#include "app/SharedFrameCache.h"
#include "app/Utf8.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "hud/ItemLabels.h"

using namespace engine;

// The sprite is initialised with its frame before the values, so the two
// steps cannot go through one init.
Buff* Buff::create(const std::string& imageFrame, int code, float healthPerOpeningValue, float extra) {
    auto* buff = new Buff();
    if (!buff->initWithSpriteFrame(sharedFrameCache->getSpriteFrameByName(imageFrame)) ||
        !buff->init(code, healthPerOpeningValue, extra)) {
        delete buff;
        return nullptr;
    }
    buff->autorelease();
    return buff;
}

bool Buff::init(int code, float healthPerOpeningValue, float extra) {
    titleLabel = item_labels::create(toUtf8(DEFAULT_TITLE));
    descriptionLabel = item_labels::create(toUtf8(DEFAULT_DESCRIPTION));
    if (titleLabel == nullptr || descriptionLabel == nullptr) return false;
    for (Label* label : {titleLabel, descriptionLabel}) {
        label->setVisible(false);
        addChild(label);
    }
    item_labels::placeAboveCentre(*this, *descriptionLabel);
    titleLabel->setPosition(descriptionLabel->getPositionX(),
                            descriptionLabel->getPositionY() + item_labels::LABEL_RAISE);
    buffCode = code;
    healthPerOpening = healthPerOpeningValue;
    buffExtra = extra;
    return true;
}
