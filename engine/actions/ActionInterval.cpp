/*
 * Keeps elapsed seconds for a timed action, turns them into normalised time for update, and
 * returns any time past the duration. takeTimeUntil slices normalised time into per-part seconds
 * for composites.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace engine {

bool ActionInterval::initWithDuration(float durationSec) {
    setDuration(std::max(durationSec, FLT_EPSILON));
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsedSec_ = 0.0F;
    updatedUntilSec_ = 0.0F;
}

float ActionInterval::advance(float dtSec) {
    elapsedSec_ += dtSec;
    update(std::clamp(elapsedSec_ / getDuration(), 0.0F, 1.0F));
    // Example with a 1 s duration: elapsed 0.9 plus dt 0.3 gives 1.2, update(1) runs, and 0.2 s is
    // handed on.
    return std::max(0.0F, elapsedSec_ - getDuration());
}

float ActionInterval::takeTimeUntil(float t) {
    if (t >= 1.0F) {
        updatedUntilSec_ = getDuration();
        return std::numeric_limits<float>::infinity();
    }
    const float untilSec = t * getDuration();
    // Example with a 2 s duration: updatedUntilSec_ at 0.5 and t = 0.5 give 1.0 - 0.5 = 0.5 s.
    const float dtSec = std::max(0.0F, untilSec - updatedUntilSec_);
    updatedUntilSec_ = std::max(untilSec, updatedUntilSec_);
    return dtSec;
}

}  // namespace engine
