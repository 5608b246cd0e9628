// Fades its target from its current opacity to fully opaque.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float durationSec);
    bool init(float durationSec);
};

}  // namespace engine
