/*
 * Function-local statics hold process-wide default font settings; each new item copies them, so
 * the static setters affect only items created later, while the Obj setters change one item's
 * label and refit the item to it.
 */
#include "engine/ui/MenuItemFont.h"

namespace engine {

namespace {

int& defaultFontSize() {
    static int size = MenuItemFont::DEFAULT_FONT_SIZE;
    return size;
}

std::string& defaultFontName() {
    static std::string name = MenuItemFont::DEFAULT_FONT_NAME;
    return name;
}

}  // namespace

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback) {
    return createAutoreleasedWith<MenuItemFont>(&MenuItemFont::initWithString, text, callback);
}

bool MenuItemFont::initWithString(const std::string& text, const Callback& callback) {
    fontName_ = defaultFontName();
    fontSize_ = defaultFontSize();
    Label* label = Label::create(text, fontName_, static_cast<float>(fontSize_));
    // A failed label creation makes initialisation fail.
    return label && initWithLabel(label, callback);
}

void MenuItemFont::setFontSize(int size) { defaultFontSize() = size; }

int MenuItemFont::getFontSize() { return defaultFontSize(); }

void MenuItemFont::setFontName(const std::string& name) { defaultFontName() = name; }

const std::string& MenuItemFont::getFontName() { return defaultFontName(); }

void MenuItemFont::setFontSizeObj(int size) {
    fontSize_ = size;
    getLabel()->setSystemFontSize(static_cast<float>(size));
    // Refits the item to the label after its size changes.
    fitToLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    fontName_ = name;
    getLabel()->setSystemFontName(name);
    fitToLabel();
}

}  // namespace engine
