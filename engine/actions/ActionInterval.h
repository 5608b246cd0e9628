// An action that spreads its work over its duration.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsedSec_ >= getDuration(); }
    float advance(float dtSec) override;
    float getElapsed() const { return elapsedSec_; }

protected:
    // A zero duration becomes the smallest positive one, so that a
    // zero-length action still shows its start state one frame before its end.
    bool initWithDuration(float durationSec);

    // For composites that drive their parts with time: the seconds between
    // the previous update's time and normalised time t. At t = 1 it is
    // unbounded, so every part runs to its end whatever rounding left over.
    float takeTimeUntil(float t);

private:
    float elapsedSec_ = 0.0F;
    float updatedUntilSec_ = 0.0F;
};

}  // namespace engine
