/*
 * Builds an ease that feeds its inner action sine-in-out time; init fails on a null inner action.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createAutoreleased<EaseSineInOut>(action); }

bool EaseSineInOut::init(ActionInterval* action) { return initWithAction(action, easing::sineInOut); }

}  // namespace engine
