/*
 * Builds an ease that feeds its inner action sine-in time; init fails on a null inner action.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createAutoreleased<EaseSineIn>(action); }

bool EaseSineIn::init(ActionInterval* action) { return initWithAction(action, easing::sineIn); }

}  // namespace engine
