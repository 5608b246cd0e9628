/*
 * Implements the label menu item: the label is a child sized into the item, and selection runs a
 * short ScaleTo zoom whose starting scale is remembered so that unselecting or activating returns
 * to it. Enabling switches the label between its remembered colour and the grey disabled colour.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
    return createAutoreleasedWith<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Label* label, const Callback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Label* label) {
    // Setting the same label again returns early, so removeChild never detaches the label being
    // set.
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        addChild(label_);
        label_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label_->setPosition(Vec2::ZERO);
        // The label's colour at the moment it is set becomes the colour restored on re-enabling.
        enabledColor_ = label_->getColor();
    }
    fitToLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    fitToLabel();
}

std::string MenuItemLabel::getString() const { return label_ ? label_->getString() : std::string(); }

void MenuItemLabel::fitToLabel() { setContentSize(label_ ? label_->getContentSize() : Size::ZERO); }

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    stopAllActions();
    zoomAction_.reset();
    // Activation snaps back to the remembered scale at once instead of waiting for a zoom back.
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running means the scale is not the original one.
    if (zoomAction_ && !zoomAction_->isDone()) {
        stopAction(zoomAction_.get());
    } else {
        // Only an absent or finished zoom means the current scale is the resting one; from scale 1
        // the target is then 1.2.
        originalScale_ = getScale();
    }
    zoomTo(originalScale_ * ZOOM_FACTOR);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    if (zoomAction_) stopAction(zoomAction_.get());
    zoomTo(originalScale_);
}

void MenuItemLabel::zoomTo(float scale) {
    zoomAction_.reset(ScaleTo::create(ZOOM_DURATION_SEC, scale));
    runAction(zoomAction_.get());
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    if (label_) label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
