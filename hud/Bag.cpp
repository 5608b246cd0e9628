#include "hud/Bag.h"

#include "app/SharedFrameCache.h"
#include "engine/SpriteFrameCache.h"
#include "model/HeroState.h"

Bag* Bag::create() { return engine::createAutoreleased<Bag>(); }

// Sprite::initWithSpriteFrame would call this override again, so the frame
// is set by hand after the plain sprite initialisation.
bool Bag::init() {
    engine::SpriteFrame* frame = sharedFrameCache->getSpriteFrameByName(FRAME);
    if (frame == nullptr || !Sprite::init()) return false;
    setSpriteFrame(frame);
    if (currentHero) currentHero->bag = this;
    return true;
}
