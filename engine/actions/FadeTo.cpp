/*
 * Fades a node's opacity from the value read at start to a fixed end value by linear interpolation
 * on each update.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float durationSec, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(durationSec, opacity);
}

bool FadeTo::init(float durationSec, std::uint8_t opacity) {
    toOpacity_ = opacity;
    return initWithDuration(durationSec);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start, so running the action again fades from wherever the opacity then is.
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float from = fromOpacity_;
    const float opacity = from + (static_cast<float>(toOpacity_) - from) * t;
    // Example from 0 to 255 at t = 0.5: 127.5 is truncated to 127.
    getTarget()->setOpacity(static_cast<std::uint8_t>(opacity));
}

}  // namespace engine
