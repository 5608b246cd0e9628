/*
 * Makes sprites and keeps what they show in step with redraw tracking. Every init path runs init
 * first, which centres the anchor; the texture and frame paths then go through showTextureRect,
 * which places the quad inside the untrimmed content box and sets the content size. Changes mark
 * the node visually dirty before any field moves, so the old area is repainted too. draw and
 * getLocalDrawRect both use the same quad box.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithFile, filename);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    // If the cache yields null, initWithSpriteFrame reports it and fails.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture gives null at once, with no report.
    if (!texture) return nullptr;
    return createAutoreleasedWith<Sprite>(&Sprite::initWithTexture, texture,
                                          Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    // Centred, so a sprite's position is the middle of its untrimmed image.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        engine::report("cannot make a sprite from a missing sprite frame");
        return false;
    }
    // The null check comes first, so a missing frame never runs Node::init.
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    texture_.reset(texture);
    showTextureRect(rect, rotated, rect.size, Vec2::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // A failed image load makes init fail.
    return texture && initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        engine::report("cannot show a missing sprite frame");
        return;
    }
    if (frame == spriteFrame_.get()) return;
    // A texture change is damaged here; with the same texture, showTextureRect decides.
    if (frame->getTexture() != texture_.get()) markVisualDirty();
    spriteFrame_.reset(frame);
    texture_.reset(frame->getTexture());
    showTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
}

// The untrimmed size equals the rectangle, so the quad origin is just the kept frame offset.
void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    showTextureRect(rect, rotated, untrimmedSize, frameOffset_);
}

void Sprite::showTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset) {
    // Example: untrimmed 100×80, rect 60×40, offset (5, −3) gives (20 + 5, 20 − 3) = (25, 17).
    const Vec2 quadOrigin((untrimmedSize.width - rect.size.width) * 0.5F + offset.x,
                          (untrimmedSize.height - rect.size.height) * 0.5F + offset.y);
    // The origin is compared too, since a new offset alone moves the picture.
    const bool imageChanged = !(rect == textureRect_) || rotated != textureRectRotated_ || quadOrigin != quadOrigin_;
    // Mark before the change so that the old area is repainted too.
    if (imageChanged) markVisualDirty();
    textureRect_ = rect;
    textureRectRotated_ = rotated;
    frameOffset_ = offset;
    quadOrigin_ = quadOrigin;
    // The header's setter rule applies: an equal size reports nothing.
    setContentSize(untrimmedSize);
}

// A rotated frame lies a quarter turn clockwise in the texture: its pixels
// are drawn as they lie on a quad of the swapped size, turned back.
AffineTransform Sprite::quadToNode() const {
    if (!textureRectRotated_) return {1.0F, 0.0F, 0.0F, 1.0F, quadOrigin_.x, quadOrigin_.y};
    // Adding the width makes the quarter-turned quad of swapped size fill the same box that
    // getLocalDrawRect reports.
    return {0.0F, 1.0F, -1.0F, 0.0F, quadOrigin_.x + textureRect_.size.width, quadOrigin_.y};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Nothing is drawn without a texture or at zero displayed opacity.
    if (!texture_ || getDisplayedOpacity() == 0) return;
    const Size& size = textureRect_.size;
    // A rotated frame's pixels occupy height × width in the texture.
    const Rect source = textureRectRotated_ ? Rect(textureRect_.origin, Size(size.height, size.width)) : textureRect_;
    renderer.drawTexture(*texture_, source, source.size, nodeToWorld.concat(quadToNode()),
                         Color4B(getDisplayedColor(), getDisplayedOpacity()), BlendMode::Alpha);
}

Rect Sprite::getLocalDrawRect() const {
    // An empty rect means a textureless sprite adds no damage area.
    if (!texture_) return Rect::ZERO;
    return Rect(quadOrigin_, textureRect_.size);
}

}  // namespace engine
