/*
 * A layer is a plain node set up through initWindowSized.
 */
#include "engine/nodes/Layer.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() { return initWindowSized(); }

}  // namespace engine
