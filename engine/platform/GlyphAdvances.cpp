/*
 * Measures each character by rendering it alone and taking the width of the picture, and caches
 * the width per code point until the font changes; penPositions adds these widths up. Because
 * every character is measured alone, no spacing between pairs of characters is counted.
 */
#include "engine/platform/GlyphAdvances.h"

#include <SDL.h>

#include "engine/base/Utf8Codec.h"

namespace engine {

GlyphAdvances::GlyphAdvances(const std::string& fontName, float fontSize) { setFont(fontName, fontSize); }

void GlyphAdvances::setFont(const std::string& fontName, float fontSize) {
    // Setting the same name and size again keeps the measurements.
    if (fontName == style_.fontName && fontSize == style_.fontSize) return;
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    measured_.clear();
}

float GlyphAdvances::advance(char32_t codePoint) {
    const auto known = measured_.find(codePoint);
    if (known != measured_.end()) return known->second;
    const SdlPtr<SDL_Surface> picture = TextRenderer::getInstance()->render(utf8::encode(codePoint), style_);
    // Without a font nothing is drawn; half the size keeps the caret moving.
    const float width = picture ? static_cast<float>(picture->w) : style_.fontSize / 2;
    // Substitute widths are cached too, so a character that fails to render is not rendered again.
    measured_.emplace(codePoint, width);
    return width;
}

std::vector<float> GlyphAdvances::penPositions(const std::u32string& text) {
    std::vector<float> positions;
    // One entry per character plus the leading 0. For example, "ab" with widths 7 and 8 gives 0,
    // 7, 15.
    positions.reserve(text.size() + 1);
    float x = 0.0F;
    positions.push_back(x);
    for (const char32_t c : text) {
        x += advance(c);
        positions.push_back(x);
    }
    return positions;
}

}  // namespace engine
