/*
 * Builds a slider from background, progress and thumb sprites. The value is clamped to its range
 * and places the thumb along the background's width, and the progress sprite's texture is cropped
 * up to the thumb. Touches set the value from their x position. Each setValue lays the slider out
 * again and sends VALUE_CHANGED. A greyed copy of the thumb stands in while dragging.
 */
#include "engine/ui/ControlSlider.h"

#include <algorithm>

#include "engine/events/Touch.h"

namespace engine {

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb) {
    return createAutoreleasedWith<ControlSlider>(&ControlSlider::initWithSprites, background, progress, thumb,
                                                 selectedThumb);
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb) {
    if (!background || !progress || !thumb || !Control::init()) return false;
    ignoreAnchorPointForPosition(false);
    background_ = background;
    progress_ = progress;
    thumb_ = thumb;
    selectedThumb_ = selectedThumb ? selectedThumb : greyCopy(*thumb);
    progressRect_ = progress->getTextureRect();

    const Rect backgroundBox = background->getBoundingBox();
    const Rect thumbBox = thumb->getBoundingBox();
    // The content box fits the larger of background and thumb in each direction.
    setContentSize(Size(std::max(backgroundBox.size.width, thumbBox.size.width),
                        std::max(backgroundBox.size.height, thumbBox.size.height)));
    const Size size = getContentSize();

    background_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    background_->setPosition(size.width / 2, size.height / 2);
    progress_->setAnchorPoint(Vec2(0.0F, 0.5F));
    progress_->setPosition(0.0F, size.height / 2);
    selectedThumb_->setVisible(false);
    addChild(background_);
    addChild(progress_);
    addChild(thumb_);
    addChild(selectedThumb_);
    // Puts the thumb at the left end and gives the progress fill zero width.
    setValue(minimum_);
    return true;
}

Sprite* ControlSlider::greyCopy(const Sprite& thumb) {
    Sprite* copy = thumb.getSpriteFrame() ? Sprite::createWithSpriteFrame(thumb.getSpriteFrame())
                                          : Sprite::createWithTexture(thumb.getTexture());
    // A sprite made from a texture would show the whole texture; this keeps the thumb's own crop.
    if (!thumb.getSpriteFrame()) copy->setTextureRect(thumb.getTextureRect());
    copy->setColor(Color3B::GRAY);
    return copy;
}

void ControlSlider::setValue(float value) {
    value_ = std::clamp(value, minimum_, maximum_);
    layout();
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // Keeps maximum above minimum so layout never divides by zero: minimum 5 with maximum 3 makes
    // maximum 6, and setValue then re-clamps the value.
    if (minimum_ >= maximum_) maximum_ = minimum_ + 1.0F;
    setValue(value_);
}

void ControlSlider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    if (maximum_ <= minimum_) minimum_ = maximum_ - 1.0F;
    setValue(value_);
}

void ControlSlider::layout() {
    // With minimum 0, maximum 10, value 2.5 and a 200-wide background: fraction 0.25, thumb at x
    // 50.
    const float fraction = (value_ - minimum_) / (maximum_ - minimum_);
    const float thumbX = fraction * background_->getContentSize().width;
    const float midY = getContentSize().height / 2;
    thumb_->setPosition(thumbX, midY);
    selectedThumb_->setPosition(thumbX, midY);
    // The fill never crops past the progress image's own width.
    const float fillWidth = std::min(thumbX, progressRect_.size.width);
    progress_->setTextureRect(Rect(progressRect_.origin, Size(fillWidth, progressRect_.size.height)));
}

void ControlSlider::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    thumb_->setOpacity(enabled ? 255 : DISABLED_THUMB_OPACITY);
}

bool ControlSlider::isTouchInside(const Touch& touch) const {
    const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    Rect area = getBoundingBox();
    const float thumbWidth = thumb_->getContentSize().width;
    // Widened by half a thumb on each side, so a thumb at either end can still be grabbed.
    area.origin.x -= thumbWidth / 2;
    area.size.width += thumbWidth;
    return area.containsPoint(inParent);
}

float ControlSlider::valueForTouch(const Touch& touch) const {
    const float width = background_->getContentSize().width;
    // Touches past the ends clamp to them: x 250 on a 200-wide background gives the maximum.
    const float x = std::clamp(getTouchLocation(touch).x, 0.0F, width);
    return minimum_ + x / width * (maximum_ - minimum_);
}

void ControlSlider::showDragging(bool dragging) {
    setSelected(dragging);
    thumb_->setVisible(!dragging);
    selectedThumb_->setVisible(dragging);
}

bool ControlSlider::onTouchBegan(Touch* touch, Event* /*event*/) {
    if (!isEnabled() || !isVisible() || !isTouchInside(*touch)) return false;
    showDragging(true);
    setValue(valueForTouch(*touch));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event* /*event*/) { setValue(valueForTouch(*touch)); }

void ControlSlider::onTouchEnded(Touch* /*touch*/, Event* /*event*/) {
    // Sends VALUE_CHANGED once more on release, but only for a drag this slider started.
    if (isSelected()) setValue(value_);
    showDragging(false);
}

void ControlSlider::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

}  // namespace engine
