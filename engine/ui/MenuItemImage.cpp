/*
 * Builds image menu items by turning file names into sprites and handing them to the sprite item's
 * init, so every create and init overload ends in initWithNormalSprite. An empty file name gives a
 * null node, which the sprite item takes as no image for that state.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

// Empty names skip Sprite::create, so an unset selected or disabled file never tries to load a
// resource.
Node* spriteFromFile(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create() { return create("", "", "", Callback()); }

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    return createAutoreleasedWith<MenuItemImage>(&MenuItemImage::initWithNormalImage, normalFile, selectedFile,
                                                 disabledFile, callback);
}

bool MenuItemImage::init() { return initWithNormalImage("", "", "", Callback()); }

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, const Callback& callback) {
    return initWithNormalSprite(spriteFromFile(normalFile), spriteFromFile(selectedFile), spriteFromFile(disabledFile),
                                callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // Only a sprite that was actually made replaces the image; a null result keeps the previous
    // normal image and the content size it set.
    if (Sprite* sprite = Sprite::createWithSpriteFrame(frame)) setNormalImage(sprite);
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (Sprite* sprite = Sprite::createWithSpriteFrame(frame)) setSelectedImage(sprite);
}

}  // namespace engine
