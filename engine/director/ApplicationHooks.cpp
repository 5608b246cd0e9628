/*
 * One file-level pointer holds the installed hooks; install overwrites it, current returns it.
 */
#include "engine/director/ApplicationHooks.h"

namespace engine {

namespace {

ApplicationHooks* installed = nullptr;

}  // namespace

ApplicationHooks* ApplicationHooks::current() { return installed; }

void ApplicationHooks::install(ApplicationHooks* hooks) { installed = hooks; }

}  // namespace engine
