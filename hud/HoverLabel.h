// A line of an item's hover text (its name or its description) that tells
// its item when the bag shows or hides it, so that the plate behind the
// lines can follow.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Label.h"

class HoverLabel : public engine::Label {
public:
    // In the item font; null when no font can render it.
    static HoverLabel* create(const std::string& utf8Text);

    void setVisible(bool visible) override;

    // Called after each change of visibility; may be empty.
    std::function<void()> onVisibilityChanged;

private:
    friend class engine::Creation;

    HoverLabel() = default;
};
