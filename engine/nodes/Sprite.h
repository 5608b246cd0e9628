// A node that shows a rectangle of a texture, usually a frame of the sprite
// sheet. Its content size is the frame's original (untrimmed) size and its
// anchor the centre.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no texture, draws nothing until it gets a frame.
    static Sprite* create();
    // An image file of the resources, whole.
    static Sprite* create(const std::string& filename);
    // Null (and one line on stderr) for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithTexture(Texture2D* texture);

    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithFile(const std::string& filename);

    // Shows the frame and takes its original size as content size. The same
    // frame again changes nothing; a null frame is reported and ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // The frame last set (null for a sprite made from a texture).
    SpriteFrame* getSpriteFrame() const { return spriteFrame_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }

    // Shows another rectangle of the same texture (texture pixels); the
    // content size becomes the rectangle's size. Cropping, not scaling.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Rect getLocalDrawRect() const override;

protected:
    friend class Creation;
    Sprite() = default;

private:
    void showTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset);
    AffineTransform quadToNode() const;

    RefPtr<SpriteFrame> spriteFrame_;
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    bool textureRectRotated_ = false;
    // Trim offset of the frame from the centre of the untrimmed image.
    Vec2 frameOffset_;
    // Bottom-left corner of the drawn quad in the sprite's space.
    Vec2 quadOrigin_;
};

}  // namespace engine
