/*
 * Keeps the shared frame-cache pointer and makes sprites from its named frames.
 */
#include "common/SharedFrameCache.h"

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

engine::SpriteFrameCache* sharedFrameCache = nullptr;

// Needs sharedFrameCache set beforehand; it is null until then.
engine::SpriteFrame* sharedFrame(const std::string& name) { return sharedFrameCache->getSpriteFrameByName(name); }

engine::Sprite* spriteFromFrame(const std::string& name, IfFrameMissing ifMissing) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(sharedFrame(name));
    // Only BLANK replaces a null sprite, with an empty one.
    if (sprite == nullptr && ifMissing == IfFrameMissing::BLANK) return engine::Sprite::create();
    return sprite;
}
