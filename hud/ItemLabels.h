// The hidden labels of an item and of its buff: made alike and stacked above
// the node's centre, where they show over the bag while the item is hovered.
#pragma once

#include <string>

#include "common/Translation.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace item_labels {

constexpr const char* FONT = NC_("font family", "黑体");
constexpr float FONT_SIZE = 20.0F;
// The description's lower edge stands this far above the node's centre.
constexpr float LABEL_RAISE = 20.0F;

// A label of the item font; null when no font can render it.
engine::Label* create(const std::string& utf8Text);

// Centres the description over the node, its lower edge LABEL_RAISE above
// the node's centre.
void placeAboveCentre(const engine::Node& node, engine::Label& description);

}  // namespace item_labels
