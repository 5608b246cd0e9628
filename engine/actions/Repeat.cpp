/*
 * Runs an inner finite action a set number of times: each update turns the step into seconds and
 * advances the inner action. When a round ends, it stops the action, counts the round and restarts
 * it, handing on the seconds its advance returned.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_.reset(action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = 0;
    // With zero repeats nothing is started, and update's loop never runs.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    float dtSec = takeTimeUntil(t);
    while (finished_ < times_) {
        dtSec = inner_->advance(dtSec);
        if (!inner_->isDone()) return;
        inner_->stop();
        if (++finished_ < times_) inner_->startWithTarget(getTarget());
    }
}

float Repeat::getSecondsUntilChange() const { return finished_ < times_ ? inner_->getSecondsUntilChange() : 0.0F; }

}  // namespace engine
