// Shows an Animation's frames on a Sprite. Frame i of n appears at
// normalised loop time i / n (frame 0 on the first step); a step that skips
// several frames shows each in turn, and the end shows the last frame.
#pragma once

#include <cstddef>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    // The target must be a Sprite.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Puts the original frame back if the animation asks for it.
    void stop() override;
    // Until the next frame is due (or the end, or the next loop's first frame).
    float getSecondsUntilChange() const override;
    // Past the frames that would show what the sprite shows now.
    float getSecondsUntilChangeAfterRestart() const override;

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target
    RefPtr<SpriteFrame> originalFrame_;
    std::size_t nextFrame_ = 0;
    unsigned int executedLoops_ = 0;
};

}  // namespace engine
