/*
 * Reuses MoveBy, turning a target position into a delta at each start.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float durationSec, const Vec2& position) {
    return createAutoreleased<MoveTo>(durationSec, position);
}

bool MoveTo::init(float durationSec, const Vec2& position) {
    endPosition_ = position;
    return MoveBy::init(durationSec, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    // The delta is measured from the position at start, before MoveBy records that start, so both
    // use the same point.
    setDelta(endPosition_ - target->getPosition());
    MoveBy::startWithTarget(target);
}

}  // namespace engine
