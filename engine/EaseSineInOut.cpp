/*
 * Wraps an interval action so that its progress follows the easing::sineInOut curve.
 */
#include "engine/EaseSineInOut.h"

#include "engine/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}

bool EaseSineInOut::init(ActionInterval* action) {
    return initWithAction(action, easing::sineInOut);
}

}  // namespace engine
