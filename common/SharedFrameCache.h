// The sprite-frame cache every screen looks its images up in, fetched once at
// start-up.
#pragma once

namespace engine {
class SpriteFrameCache;
}

extern engine::SpriteFrameCache* sharedFrameCache;
