/*
 * Interpolates the target's three scale axes in a straight line, from the values read when the
 * action starts to the ones given at creation; lerp gives the start scale at t 0 and the end scale
 * at t 1.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

namespace {
float lerp(float from, float to, float t) { return from + (to - from) * t; }
}  // namespace

ScaleTo* ScaleTo::create(float durationSec, float scale) {
    return createAutoreleased<ScaleTo>(durationSec, scale, scale, scale);
}

ScaleTo* ScaleTo::create(float durationSec, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(durationSec, scaleX, scaleY, 1.0F);
}

bool ScaleTo::init(float durationSec, float scaleX, float scaleY, float scaleZ) {
    end_ = {scaleX, scaleY, scaleZ};
    return initWithDuration(durationSec);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read here, not in init, so it is wherever the target stands when the action
    // runs; e.g. from 2 to 1, t 0.5 gives 1.5.
    start_ = {target->getScaleX(), target->getScaleY(), target->getScaleZ()};
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    target->setScale(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
    target->setScaleZ(lerp(start_.z, end_.z, t));
}

}  // namespace engine
