// A window-sized node whose bottom-left corner sits at its position; screens
// put their content in layers.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    friend class Creation;
    Layer() = default;
};

}  // namespace engine
