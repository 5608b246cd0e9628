/*
 * Moves a node by a fixed delta over time and tracks its last written position to absorb other
 * moves.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float durationSec, const Vec2& delta) { return createAutoreleased<MoveBy>(durationSec, delta); }

bool MoveBy::init(float durationSec, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(durationSec);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    // Example: this action last set (10, 0), another moved the node to (12, 0), so the start
    // shifts by (2, 0).
    startPosition_ += target->getPosition() - previousPosition_;
    previousPosition_ = startPosition_ + delta_ * t;
    target->setPosition(previousPosition_);
}

}  // namespace engine
