// What a hovered item's name and description stand on: a dark, slightly
// transparent plate with a thin light border, as large as the shown lines
// plus a margin, so that they read over the caption, the health bar and the
// bag below them.
#pragma once

#include <array>
#include <initializer_list>

#include "engine/nodes/LayerColor.h"

class LabelPlate : public engine::LayerColor {
public:
    // Dark, and opaque enough that the caption under it does not compete
    // with the lines on it.
    static constexpr engine::Color4B FILL{14, 18, 30, 230};
    static constexpr engine::Color4B BORDER{150, 165, 200, 255};
    static constexpr float BORDER_WIDTH = 1.0F;
    // Between the lines' boxes and the plate's outer edge.
    static constexpr float MARGIN = 5.0F;

    static LabelPlate* create();
    // Hidden and empty until it has lines to stand behind.
    bool init() override;

    // Covers the bounding boxes of the visible ones among `lines`, which
    // are the plate's siblings, with the margin around them, inside the
    // picture's left and right edges; hidden while none of them is visible.
    void fitBehind(std::initializer_list<const engine::Node*> lines);

private:
    friend class engine::Creation;

    LabelPlate() = default;

    float shiftIntoPicture(const engine::Rect& plate) const;
    void placeBorder();

    // Bottom, top, left, right.
    std::array<engine::LayerColor*, 4> edges_{};
};
