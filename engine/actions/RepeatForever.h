// Restarts its inner action whenever it ends. The time a step overshoots
// the end carries into the next round, but a step crosses at most one round
// boundary, and the round's end state is always shown before the restart.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    float advance(float dtSec) override;
    float getSecondsUntilChange() const override;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
