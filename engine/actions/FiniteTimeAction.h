// An action with a duration, which a composite can place in time.
#pragma once

#include <concepts>
#include <cstddef>

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return durationSec_; }

    // Shows the state at normalised time t in [0, 1]. Within one run t never
    // decreases; t = 1 is the end state.
    virtual void update(float t) = 0;

protected:
    void setDuration(float durationSec) { durationSec_ = durationSec; }

private:
    float durationSec_ = 0.0F;
};

// What the composites' variadic create accepts: any finite action pointer,
// but not a nullptr as an end-of-list marker.
template <typename P>
concept ActionPart = std::convertible_to<P, FiniteTimeAction*> && !std::same_as<P, std::nullptr_t>;

}  // namespace engine
