/*
 * Implements the image menu item: each of the three image slots is a child replaced through
 * replaceImage, and every change of slot, selection or enabled state ends in
 * updateImagesVisibility, which leaves at most one image visible.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return createAutoreleasedWith<MenuItemSprite>(&MenuItemSprite::initWithNormalSprite, normalImage, selectedImage,
                                                  disabledImage, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Content size follows the normal image even when it is null, which gives Size::ZERO.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image); }

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Passing the node already in the slot returns early, so it is not removed and re-added.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
    }
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base state changes first so the visibility update reads the new enabled flag.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    // Disabled wins over selected: a disabled item never shows its selected image, and a missing
    // disabled or selected image falls back to the normal one; for example, an enabled, selected
    // item with no selected image shows the normal image.
    if (!isEnabled() && disabledImage_) shown = disabledImage_;
    if (isEnabled() && isSelected() && selectedImage_) shown = selectedImage_;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
