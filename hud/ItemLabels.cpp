/*
 * Makes the item labels in one font and size, and places a description by its node's content size.
 */
#include "hud/ItemLabels.h"

#include "engine/nodes/Label.h"

using namespace engine;

namespace item_labels {

Label* create(const std::string& utf8Text) {
    return Label::create(utf8Text, FONT, FONT_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

void placeAboveCentre(const Node& node, Label& description) {
    const Size nodeSize = node.getContentSize();
    const float descriptionHeight = description.getContentSize().height;
    // With a centred anchor, a 64-high node and a 24-high label give y = 32 + 12 + 20 = 64, so the
    // label's lower edge is at 52.
    description.setPosition(nodeSize.width * 0.5F, nodeSize.height * 0.5F + descriptionHeight * 0.5F + LABEL_RAISE);
}

}  // namespace item_labels
