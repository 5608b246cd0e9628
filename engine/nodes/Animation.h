// A list of sprite frames shown one after another at a fixed delay, for
// Animate. Every frame lasts one delay unit.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // loops is unsigned: passing -1 gives a count that never runs out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnitSec = 0.0F,
                                             unsigned int loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnitSec, unsigned int loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    unsigned int getLoops() const { return loops_; }
    // One loop.
    float getDuration() const;

    // When set, Animate puts back the frame the sprite showed before it, but
    // only if it runs to its end.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnitSec_ = 0.0F;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
