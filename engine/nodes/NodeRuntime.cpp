#include "engine/nodes/NodeRuntime.h"

#include <cstdlib>
#include <iostream>

namespace engine {

namespace {

NodeRuntime* installed = nullptr;

}  // namespace

// A programmer error, but stopped in release builds too: a node with nowhere
// to keep its timers would crash later, far from the cause.
NodeRuntime& NodeRuntime::current() {
    if (installed == nullptr) {
        std::cerr << "a node was used before the director existed: call Director::getInstance() first\n";
        std::abort();
    }
    return *installed;
}

void NodeRuntime::install(NodeRuntime* runtime) { installed = runtime; }

}  // namespace engine
