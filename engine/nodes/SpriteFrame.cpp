/*
 * Makes autoreleased sprite frames: a texture, its rectangle, rotation, trim offset and untrimmed
 * size. The short form describes an unrotated, untrimmed frame whose original size is the
 * rectangle's.
 */
#include "engine/nodes/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    // A null texture fails init, so no frame lacks a texture.
    if (!texture) return false;
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
