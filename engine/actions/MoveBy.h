// Moves its target by a distance over its duration. Moves stack: whatever
// else moved the node since the previous update (another move, a setter)
// shifts this action's path instead of being overwritten, so two MoveBy on
// one node add up.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float durationSec, const Vec2& delta);
    bool init(float durationSec, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    void setDelta(const Vec2& delta) { delta_ = delta; }

private:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

}  // namespace engine
