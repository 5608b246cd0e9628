// A rectangle of a texture shown by a sprite, with the trimming of a sprite
// sheet: the rectangle holds the visible pixels of an image of
// `originalSize`, shifted from its centre by `offset` (y up).
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The whole rectangle is the image: no trimming.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // `rect` is in texture pixels with the size of the upright image; a
    // rotated frame is stored turned a quarter clockwise in the texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
