// Fades its target from its current opacity to fully transparent.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float durationSec);
    bool init(float durationSec);
};

}  // namespace engine
