#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

float ActionInstant::advance(float dtSec) {
    // Marked done before the work, so work that re-enters (a callback
    // stopping its own actions) never fires it twice.
    done_ = true;
    update(1.0F);
    return dtSec;
}

}  // namespace engine
