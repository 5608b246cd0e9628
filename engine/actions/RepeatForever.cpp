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

// A round that ends showing what the next one starts with (an idle cycle
// back on its first frame) is not a change: the wake waits for the next round's.
float RepeatForever::getSecondsUntilChange() const {
    const float untilChangeSec = inner_->getSecondsUntilChange();
    const float untilEndSec = inner_->getDuration() - inner_->getElapsed();
    if (untilChangeSec < untilEndSec) return untilChangeSec;
    return untilEndSec + inner_->getSecondsUntilChangeAfterRestart();
}

}  // namespace engine
