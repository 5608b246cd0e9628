// Moves its target to a position: a MoveBy whose distance is taken when it
// starts. Being stackable, a concurrent MoveBy makes it end at the position
// plus that move's distance.
#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float durationSec, const Vec2& position);
    bool init(float durationSec, const Vec2& position);

    void startWithTarget(Node* target) override;

private:
    Vec2 endPosition_;
};

}  // namespace engine
