/*
 * Creates the label through the Label initialiser and then turns on opacity and colour cascading,
 * so the label's children take on its displayed opacity and colour.
 */
#include "engine/nodes/LabelTTF.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleasedWith<LabelTTF>([&](LabelTTF& label) {
        if (!label.initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) return false;
        label.setCascadeOpacityEnabled(true);
        label.setCascadeColorEnabled(true);
        return true;
    });
}

}  // namespace engine
