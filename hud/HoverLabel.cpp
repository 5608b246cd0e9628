/*
 * A label whose setVisible reports each real change of visibility through onVisibilityChanged.
 */
#include "hud/HoverLabel.h"

#include "hud/ItemLabels.h"

using namespace engine;

HoverLabel* HoverLabel::create(const std::string& utf8Text) {
    return createAutoreleasedWith<HoverLabel>(&HoverLabel::initWithString, utf8Text, item_labels::FONT,
                                              item_labels::FONT_SIZE, Size::ZERO, TextHAlignment::LEFT,
                                              TextVAlignment::TOP);
}

void HoverLabel::setVisible(bool visible) {
    // Setting the same visibility again returns early, so the callback runs only when visibility
    // actually flips.
    if (visible == isVisible()) return;
    Label::setVisible(visible);
    if (onVisibilityChanged) onVisibilityChanged();
}
