/*
 * Runs all its parts on one target at once. They all start together, and every update hands the
 * same seconds to each part that is not yet done. A part is stopped in the step it finishes and is
 * skipped from then on.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) { return createAutoreleased<Spawn>(parts); }

bool Spawn::init(std::initializer_list<FiniteTimeAction*> parts) {
    if (std::ranges::find(parts, nullptr) != parts.end()) return false;
    float durationSec = 0.0F;
    for (FiniteTimeAction* part : parts) {
        parts_.emplace_back(part);
        // The spawn lasts as long as its longest part, e.g. parts of 1 s and 2.5 s give 2.5 s; an
        // empty list gives 0.
        durationSec = std::max(durationSec, part->getDuration());
    }
    return initWithDuration(durationSec);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (const auto& part : parts_) part->startWithTarget(target);
}

void Spawn::update(float t) {
    const float dtSec = takeTimeUntil(t);
    for (const auto& part : parts_) {
        if (part->isDone()) continue;
        part->advance(dtSec);
        if (part->isDone()) part->stop();
    }
}

float Spawn::getSecondsUntilChange() const {
    // Infinity stays only if no running part was asked, which the return below checks.
    float soonestSec = std::numeric_limits<float>::infinity();
    for (const auto& part : parts_) {
        if (!part->isDone()) soonestSec = std::min(soonestSec, part->getSecondsUntilChange());
    }
    // With every part done, only the spawn's own end is left.
    return std::isinf(soonestSec) ? std::max(0.0F, getDuration() - getElapsed()) : soonestSec;
}

}  // namespace engine
