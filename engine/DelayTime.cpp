/*
 * Builds a DelayTime of the given seconds through createAutoreleased.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float durationSec) {
    return createAutoreleased<DelayTime>(durationSec);
}

}  // namespace engine
