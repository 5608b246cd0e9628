/*
 * Draws a sprite frame as nine textured quads: centreCell picks the middle cell, bands splits each
 * axis into three source and three target lengths, and draw walks rows top to bottom and columns
 * left to right, advancing source and target offsets by those lengths. The node holds a reference
 * to its frame from init onwards.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrame, frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // Rotated frames are refused because draw reads frame rectangles as upright texture regions.
    if (!frame || frame->isRotated()) {
        engine::report("Scale9Sprite: needs an upright sprite frame");
        return false;
    }
    if (!Node::init()) return false;
    frame_.reset(frame);
    capInsets_ = capInsets;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(frame->getRect().size);
    return true;
}

Rect Scale9Sprite::centreCell() const {
    if (!capInsets_.isEmpty()) return capInsets_;
    const Size image = getOriginalSize();
    // With no insets the centre is the middle third each way; a 90 × 60 image gives the cell (30,
    // 20, 30, 20).
    return {image.width / 3, image.height / 3, image.width / 3, image.height / 3};
}

Scale9Sprite::Bands Scale9Sprite::bands(float imageLength, float centreStart, float centreLength, float targetLength) {
    const float first = centreStart;
    const float last = imageLength - centreStart - centreLength;
    // Corner bands keep their length and the centre takes the rest: image 90 with the cell from 30
    // of length 30 and target 150 gives target bands 30, 90, 30.
    Bands result{{first, centreLength, last}, {first, targetLength - first - last, last}};
    if (result.target[1] < 0.0F) {
        // A target shorter than both corners scales them down in proportion and drops the centre:
        // corners 30 and 30 with target 40 become 20 and 20; corners of zero total length give all
        // zeros.
        const float shrink = first + last > 0.0F ? targetLength / (first + last) : 0.0F;
        result.target[0] = first * shrink;
        result.target[1] = 0.0F;
        result.target[2] = last * shrink;
    }
    return result;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (getDisplayedOpacity() == 0) return;
    const Rect cell = centreCell();
    const Size image = getOriginalSize();
    const Size size = getContentSize();
    const Bands columns = bands(image.width, cell.origin.x, cell.size.width, size.width);
    // Frame rows run top to bottom, the node's y runs bottom to top.
    const Bands rows = bands(image.height, cell.origin.y, cell.size.height, size.height);
    const Rect& frameRect = frame_->getRect();
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());

    float sourceY = frameRect.origin.y;
    float targetTop = size.height;
    for (int row = 0; row < 3; ++row) {
        const float targetBottom = targetTop - rows.target[row];
        float sourceX = frameRect.origin.x;
        float targetX = 0.0F;
        for (int column = 0; column < 3; ++column) {
            const Rect source(sourceX, sourceY, columns.source[column], rows.source[row]);
            const Size quad(columns.target[column], rows.target[row]);
            // Empty cells, such as a zero-width corner or a collapsed centre, are skipped.
            if (!source.isEmpty() && !Rect(Vec2::ZERO, quad).isEmpty()) {
                // Each quad is placed by a translation to its bottom-left corner, at targetX and
                // targetBottom in node space.
                const AffineTransform place{1.0F, 0.0F, 0.0F, 1.0F, targetX, targetBottom};
                renderer.drawTexture(*frame_->getTexture(), source, quad, nodeToWorld.concat(place), tint,
                                     BlendMode::Alpha);
            }
            sourceX += columns.source[column];
            targetX += columns.target[column];
        }
        sourceY += rows.source[row];
        targetTop = targetBottom;
    }
}

Rect Scale9Sprite::getLocalDrawRect() const { return Rect(Vec2::ZERO, getContentSize()); }

}  // namespace engine
