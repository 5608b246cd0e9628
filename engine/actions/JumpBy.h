// Moves its target by a distance in a number of parabolic hops of a given
// height. Stackable like MoveBy.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float durationSec, const Vec2& delta, float height, int jumps);
    bool init(float durationSec, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    float height_ = 0.0F;
    int jumps_ = 0;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

}  // namespace engine
