#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
