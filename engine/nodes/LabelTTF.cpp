#include "engine/nodes/LabelTTF.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new LabelTTF();
    if (label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) {
        label->setCascadeOpacityEnabled(true);
        label->setCascadeColorEnabled(true);
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

}  // namespace engine
