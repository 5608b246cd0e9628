// How a text is set: the font, its size, the box and the alignment in it.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/render/TextAlignment.h"

namespace engine {

struct TextStyle {
    std::string fontName;
    float fontSize = 12.0F;
    Size dimensions;  // zero: the box fits the text
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;

    bool operator==(const TextStyle& other) const = default;
};

}  // namespace engine
