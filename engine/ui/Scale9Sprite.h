// A sprite frame stretched to any size with its border kept: the frame is cut
// into a 3 × 3 grid by the cap insets (the centre cell, in frame pixels from
// the top-left corner; zero insets take the middle third each way). Corners
// keep their size, edges stretch along themselves, the centre both ways. A
// size smaller than the corners shrinks the corners to fit. Anchor at the
// centre; colour and opacity cascade to children.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    // Null (and one line on stderr) for a null frame or one stored rotated in
    // its sheet.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    const Size& getOriginalSize() const { return frame_->getRect().size; }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Rect getLocalDrawRect() const override;

protected:
    friend class Creation;
    Scale9Sprite() = default;

private:
    // Widths (or heights) of the three bands: in the frame, then on screen.
    struct Bands {
        float source[3];
        float target[3];
    };
    static Bands bands(float imageLength, float centreStart, float centreLength, float targetLength);
    Rect centreCell() const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
