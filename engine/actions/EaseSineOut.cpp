/*
 * Builds an ease that feeds its inner action sine-out time; init fails on a null inner action.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createAutoreleased<EaseSineOut>(action); }

bool EaseSineOut::init(ActionInterval* action) { return initWithAction(action, easing::sineOut); }

}  // namespace engine
