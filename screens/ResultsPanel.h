// The hero's totals on the title face: a panel at the left edge that starts
// folded in, with only its right sixth showing, and the button that folds it
// out and back.
#pragma once

#include "engine/base/Types.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}  // namespace engine

struct HeroState;

class ResultsPanel {
public:
    static constexpr float FOLD_SEC = 0.1F;

    // `layer` is the title layer, which owns the panel and its button.
    explicit ResultsPanel(engine::Node& layer) : layer_(layer) {}

    // The totals are `hero`'s; the button calls `onItem` with itself as the
    // sender.
    void build(const engine::Size& visible, const engine::MenuItem::Callback& onItem, const HeroState& hero);
    // The fold button was pressed.
    void fold(engine::Ref* sender);

private:
    engine::Node& layer_;
    // The layer's child, made by build; it lives as long as the layer.
    engine::Sprite* panel_ = nullptr;
};
