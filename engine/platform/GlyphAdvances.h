// How far each character of a font advances the pen, measured once per
// character and kept, so that a text box can place its caret and scroll
// through a long text without rendering all of it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/TextRenderer.h"

namespace engine {

class GlyphAdvances {
public:
    GlyphAdvances(const std::string& fontName, float fontSize);

    // Changes the font; what was measured is forgotten.
    void setFont(const std::string& fontName, float fontSize);
    float advance(char32_t codePoint);
    // x of the pen before each character and after the last (size + 1
    // entries), from 0.
    std::vector<float> penPositions(const std::u32string& text);

private:
    TextStyle style_;
    std::unordered_map<char32_t, float> measured_;
};

}  // namespace engine
