/*
 * Holds an animation's frames through retaining pointers, with one delay per frame and a loop
 * count.
 */
#include "engine/nodes/Animation.h"

#include <algorithm>

#include "engine/nodes/SpriteFrame.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnitSec,
                                             unsigned int loops) {
    return createAutoreleased<Animation>(frames, delayPerUnitSec, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnitSec, unsigned int loops) {
    // A single null frame fails init before any frame is stored.
    if (std::ranges::find(frames, nullptr) != frames.end()) return false;
    for (SpriteFrame* frame : frames) frames_.emplace_back(frame);
    delayPerUnitSec_ = delayPerUnitSec;
    loops_ = loops;
    return true;
}

// Example: 4 frames at 0.1 s give 0.4 s, the length of one loop only.
float Animation::getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnitSec_; }

}  // namespace engine
