// Common base of the game's screens: a layer that each screen fills in its
// own init.
#pragma once

#include "engine/nodes/Layer.h"

class BaseScene : public engine::Layer {
public:
    bool init() override;
};
