/*
 * Plays a list of finite actions one after another on the same target. init sums their durations,
 * and update turns the step into seconds and passes them to the current part, which is started
 * only when its turn comes. A part that finishes is stopped, and the seconds its advance returns
 * go straight on to the next part.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    return createAutoreleased<Sequence>(parts);
}

bool Sequence::init(std::initializer_list<FiniteTimeAction*> parts) {
    // Any null part fails init, so create returns null rather than a sequence with a gap.
    if (std::ranges::find(parts, nullptr) != parts.end()) return false;
    float durationSec = 0.0F;
    for (FiniteTimeAction* part : parts) {
        parts_.emplace_back(part);
        durationSec += part->getDuration();
    }
    return initWithDuration(durationSec);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    float dtSec = takeTimeUntil(t);
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].get();
        if (!currentStarted_) {
            part->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        dtSec = part->advance(dtSec);
        if (!part->isDone()) return;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// Parts get real seconds from the sequence, so the running part's answer holds.
float Sequence::getSecondsUntilChange() const {
    // Before the current part has been started, or once every part is done, there is no part to
    // ask, so 0 is returned.
    if (current_ >= parts_.size() || !currentStarted_) return 0.0F;
    return parts_[current_]->getSecondsUntilChange();
}

}  // namespace engine
