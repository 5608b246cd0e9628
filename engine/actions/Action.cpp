/*
 * Records the target at each start and makes the first step after that start consume no time.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    firstStep_ = true;
}

void Action::step(float dtSec) {
    const bool first = firstStep_;
    firstStep_ = false;
    advance(first ? 0.0F : dtSec);
}

}  // namespace engine
