// The older label class: centred lines by default, and its colour and
// opacity cascade to children.
#pragma once

#include "engine/nodes/Label.h"

namespace engine {

class LabelTTF : public Label {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::CENTER,
                            TextVAlignment vAlign = TextVAlignment::TOP);

protected:
    friend class Creation;
    LabelTTF() = default;
};

}  // namespace engine
