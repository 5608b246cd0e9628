// Fades its target's own opacity from its value at start to a given one.
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float durationSec, std::uint8_t opacity);
    bool init(float durationSec, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    // The opacity is truncated to a whole byte on every update.
    void update(float t) override;

private:
    std::uint8_t fromOpacity_ = 0;
    std::uint8_t toOpacity_ = 0;
};

}  // namespace engine
