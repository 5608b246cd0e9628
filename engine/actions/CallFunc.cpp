/*
 * Wraps a function as an instant action that calls it from update; with an empty function the step
 * does nothing.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float /*t*/) {
    if (function_) function_();
}

}  // namespace engine
