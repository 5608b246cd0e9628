// A menu item showing a text in a system font. New items take the class-wide
// default font name and size in force when they are made; changing a default
// leaves existing items alone, and the per-item setters change one item.
#pragma once

#include <string>

#include "engine/ui/MenuItemLabel.h"

namespace engine {

class MenuItemFont : public MenuItemLabel {
public:
    static constexpr int DEFAULT_FONT_SIZE = 32;
    static constexpr const char* DEFAULT_FONT_NAME = "Marker Felt";

    static MenuItemFont* create(const std::string& text, const Callback& callback = Callback());
    bool initWithString(const std::string& text, const Callback& callback);

    // Defaults for items made afterwards.
    static void setFontSize(int size);
    static int getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();

    // This item only; the item is resized to its label.
    void setFontSizeObj(int size);
    int getFontSizeObj() const { return fontSize_; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return fontName_; }

protected:
    friend class Creation;
    MenuItemFont() = default;

private:
    int fontSize_ = DEFAULT_FONT_SIZE;
    std::string fontName_;
};

}  // namespace engine
