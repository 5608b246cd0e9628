// A horizontal slider: a background track, a fill ("progress") cropped to the
// thumb, and a thumb the left button drags. The value is continuous and kept
// within [minimum, maximum]; every setValue, and every step of a drag, sends
// VALUE_CHANGED, even when the value stays the same.
//
// Layout: the content size holds the background and the thumb (the larger of
// each side); the thumb's centre is at value fraction × background width from
// the slider's left edge. Unlike other controls the slider is placed by its
// anchor, the centre.
#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/ui/Control.h"

namespace engine {

class ControlSlider : public Control {
public:
    static constexpr std::uint8_t DISABLED_THUMB_OPACITY = 128;

    // Without a selected thumb, a grey copy of the thumb shows while dragging.
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb = nullptr);
    bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb);

    // Clamped to [minimum, maximum].
    void setValue(float value);
    float getValue() const { return value_; }
    // A minimum at or above the maximum pushes the maximum to minimum + 1
    // (and the other way round). Both re-apply the current value.
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return maximum_; }

    void setEnabled(bool enabled) override;
    // The bounding box widened by half a thumb on the left and right.
    bool isTouchInside(const Touch& touch) const override;

    Sprite* getBackgroundSprite() const { return background_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getThumbSprite() const { return thumb_; }
    Sprite* getSelectedThumbSprite() const { return selectedThumb_; }

protected:
    friend class Creation;
    ControlSlider() = default;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    static Sprite* greyCopy(const Sprite& thumb);
    void layout();
    float valueForTouch(const Touch& touch) const;
    void showDragging(bool dragging);

    // Children of the slider (owned through the child list).
    Sprite* background_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Sprite* selectedThumb_ = nullptr;
    // The whole fill image; the fill shows its left part.
    Rect progressRect_;
    float value_ = 0.0F;
    float minimum_ = 0.0F;
    float maximum_ = 1.0F;
};

}  // namespace engine
