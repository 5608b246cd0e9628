/*
 * Runs several finite-time actions at once on one target and lasts as long as the longest: parts
 * of 1 s and 3 s give 3 s. init rejects a list holding any null part. Every part is started with
 * the target, and each update advances every part that has not finished by the elapsed time,
 * stopping each part as it finishes.
 */
#include "engine/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    return createAutoreleased<Spawn>(parts);
}

bool Spawn::init(std::initializer_list<FiniteTimeAction*> parts) {
    if (std::ranges::find(parts, nullptr) != parts.end()) return false;
    float durationSec = 0.0F;
    for (FiniteTimeAction* part : parts) {
        parts_.emplace_back(part);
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

}  // namespace engine
