// Waits for its duration and changes nothing.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float durationSec);
    bool init(float durationSec) { return initWithDuration(durationSec); }
    void update(float /*t*/) override {}
    float getSecondsUntilChange() const override;
};

}  // namespace engine
