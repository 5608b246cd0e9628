/*
 * Wraps an interval action so that it shares the wrapper's duration and target. The inner action
 * receives the curve's output in place of the wrapper's normalised time.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action, Curve curve) {
    if (!action) return false;
    inner_.reset(action);
    curve_ = curve;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() { inner_->stop(); }

void ActionEase::update(float t) { inner_->update(curve_(t)); }

}  // namespace engine
