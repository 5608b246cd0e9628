// A line or block of text. The text is rendered once per change of string,
// font, size, box or alignment and kept as a texture; colour and opacity
// only tint it. Lines break at "\n"; the anchor is the centre and the
// content size is the rendered text (at least the dimensions, when given).
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Label : public Node {
public:
    // `fontName` is a font file among the resources (a name containing
    // ".ttf") or a system family such as "黑体"; size in pixels.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                         TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign);

    // The same text again does nothing. An empty text draws nothing and
    // keeps the previous content size.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return style_.fontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return style_.fontSize; }
    // Multiplies with the node's colour and opacity.
    void setTextColor(const Color4B& color);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Rect getLocalDrawRect() const override;

protected:
    friend class Creation;
    Label() = default;

private:
    void restyle(const TextStyle& style);
    void render();

    std::string text_;
    TextStyle style_;
    Color4B textColor_ = Color4B::WHITE;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
