#include "common/SharedFrameCache.h"

engine::SpriteFrameCache* sharedFrameCache = nullptr;
