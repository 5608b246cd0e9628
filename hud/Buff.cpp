/*
 * Builds an item's buff: a sprite on a shared frame with two hidden labels stacked over its
 * centre, plus the code, the health per opening and the extra value passed to create. Init fails
 * when the frame or either label cannot be made.
 */
#include "hud/Buff.h"

#include "engine/nodes/Label.h"

#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "hud/ItemLabels.h"

using namespace engine;

Buff* Buff::create(const std::string& imageFrame, int code, float healthPerOpeningValue, float extra) {
    return createAutoreleased<Buff>(imageFrame, code, healthPerOpeningValue, extra);
}

// The frame comes first: the labels are placed by the size it gives.
bool Buff::init(const std::string& imageFrame, int code, float healthPerOpeningValue, float extra) {
    if (!initWithSpriteFrame(sharedFrame(imageFrame))) return false;
    titleLabel = item_labels::create(tr(DEFAULT_TITLE));
    descriptionLabel = item_labels::create(tr(DEFAULT_DESCRIPTION));
    if (titleLabel == nullptr || descriptionLabel == nullptr) return false;
    for (Label* label : {titleLabel, descriptionLabel}) {
        label->setVisible(false);
        addChild(label);
    }
    item_labels::placeAboveCentre(*this, *descriptionLabel);
    // The title's centre stands LABEL_RAISE above the description's. For a 64-high frame and a
    // 24-high description, the description sits at y 64 and the title at y 84.
    titleLabel->setPosition(descriptionLabel->getPositionX(),
                            descriptionLabel->getPositionY() + item_labels::LABEL_RAISE);
    buffCode = code;
    healthPerOpening = healthPerOpeningValue;
    buffExtra = extra;
    return true;
}
