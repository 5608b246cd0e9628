/*
 * Builds an image menu button from one frame of the shared sprite-frame cache, carrying the given
 * tag and press callback.
 */
#include "screens/FrameButton.h"

#include "engine/ui/MenuItemImage.h"

#include "common/SharedFrameCache.h"

engine::MenuItemImage* frameButton(const std::string& frameName, int tag, const engine::MenuItem::Callback& callback) {
    engine::MenuItemImage* item = engine::MenuItemImage::create();
    item->setNormalSpriteFrame(sharedFrame(frameName));
    item->setCallback(callback);
    item->setTag(tag);
    return item;
}
