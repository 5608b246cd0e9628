/*
 * Creates delays and reports the time left until they end, so the loop can sleep that long.
 */
#include "engine/actions/DelayTime.h"

#include <algorithm>

namespace engine {

DelayTime* DelayTime::create(float durationSec) { return createAutoreleased<DelayTime>(durationSec); }

float DelayTime::getSecondsUntilChange() const { return std::max(0.0F, getDuration() - getElapsed()); }

}  // namespace engine
