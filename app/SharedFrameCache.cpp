/*
 * Null until start-up's loadSpriteSheet sets it to the frame cache.
 */
#include "app/SharedFrameCache.h"

engine::SpriteFrameCache* sharedFrameCache = nullptr;
