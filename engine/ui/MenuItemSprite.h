// A menu item shown by images (any nodes, usually sprites): the normal one,
// and optionally one while selected and one while disabled. The item takes
// the normal image's content size; the images sit at its bottom-left corner.
// Colour and opacity cascade to the images.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  const Callback& callback = Callback());
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback);
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, const Callback& callback);

    // Replaces the image (a null image removes it); the item's content size
    // follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    friend class Creation;
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    // Shows the one image that fits the item's state.
    void updateImagesVisibility();

    // Children of the item (owned through the child list).
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
