/*
 * Moves a node along its delta while adding a parabolic height offset per hop. It also shifts its
 * path by any movement made by others between updates.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

namespace {
// Peaks at 1 half-way through each hop and is 0 at its ends.
constexpr float HOP_SHAPE = 4.0F;
}  // namespace

JumpBy* JumpBy::create(float durationSec, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(durationSec, delta, height, jumps);
}

bool JumpBy::init(float durationSec, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(durationSec);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void JumpBy::update(float t) {
    // Example with 2 jumps: t = 0.25 gives hop 0.5 and the full height; t = 0.5 and t = 1 give hop
    // 0, back on the line.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0F);
    const float y = height_ * HOP_SHAPE * hop * (1.0F - hop) + delta_.y * t;
    const float x = delta_.x * t;
    Node* target = getTarget();
    // Movement made by others since the last update shifts the start, so the hop adds to it
    // instead of overwriting it.
    startPosition_ += target->getPosition() - previousPosition_;
    previousPosition_ = startPosition_ + Vec2(x, y);
    target->setPosition(previousPosition_);
}

}  // namespace engine
