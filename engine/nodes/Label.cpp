/*
 * Keeps the text and a TextStyle and asks the TextRenderer for a new texture only when one of them
 * really changes. At draw time it tints that texture by the text colour multiplied with the node's
 * displayed colour and opacity. Each setter compares with the current value first, so repeating a
 * call costs nothing.
 */
#include "engine/nodes/Label.h"

#include "engine/platform/TextRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Multiplies two channels in the range 0 to 255 and scales the product back. The byte operands are
// promoted to int, so 200 × 128 = 25600 does not overflow, and 25600 / 255 gives 100.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleasedWith<Label>(&Label::initWithString, text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    style_ = {fontName, fontSize, dimensions, hAlign, vAlign};
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setSystemFontName(const std::string& fontName) {
    // The font setters copy the whole style and change one field, so that restyle can compare
    // complete styles and skip an unchanged value.
    TextStyle style = style_;
    style.fontName = fontName;
    restyle(style);
}

void Label::setSystemFontSize(float fontSize) {
    TextStyle style = style_;
    style.fontSize = fontSize;
    restyle(style);
}

void Label::restyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    render();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    markVisualDirty();
}

void Label::render() {
    // The node is marked dirty before the texture is replaced. When rendering gives no texture,
    // the content size stays as it was, and draw and getLocalDrawRect show nothing.
    markVisualDirty();
    texture_.reset(TextRenderer::getInstance()->renderTexture(text_, style_));
    if (texture_) setContentSize(texture_->getContentSize());
}

Rect Label::getLocalDrawRect() const { return texture_ ? Rect(Vec2::ZERO, getContentSize()) : Rect::ZERO; }

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const Color3B& color = getDisplayedColor();
    const Color4B tint(multiply(textColor_.r, color.r), multiply(textColor_.g, color.g),
                       multiply(textColor_.b, color.b), multiply(textColor_.a, getDisplayedOpacity()));
    // The whole texture is drawn into the content size, which render set to the texture's own
    // size.
    renderer.drawTexture(*texture_, {Vec2::ZERO, texture_->getContentSize()}, getContentSize(), nodeToWorld, tint,
                         BlendMode::Alpha);
}

}  // namespace engine
