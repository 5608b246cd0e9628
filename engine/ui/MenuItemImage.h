// A MenuItemSprite whose images are sprites made from image files or sprite
// frames. Made empty, it shows nothing until it gets a normal frame.
#pragma once

#include <string>

#include "engine/nodes/SpriteFrame.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    // Files among the resources; an empty name gives no image.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = Callback());
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback);
    bool init() override;
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, const Callback& callback);

    // A null frame is reported by the sprite and leaves the image as it was.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);

protected:
    friend class Creation;
    MenuItemImage() = default;
};

}  // namespace engine
