#include "engine/actions/RepeatForever.h"

#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

float RepeatForever::advance(float dtSec) {
    float overshootSec = inner_->advance(dtSec);
    if (!inner_->isDone()) return 0.0F;
    const float periodSec = inner_->getDuration();
    if (overshootSec > periodSec) overshootSec = std::fmod(overshootSec, periodSec);
    inner_->startWithTarget(getTarget());
    inner_->advance(overshootSec);
    return 0.0F;
}

}  // namespace engine
