// An action with no duration: all its work happens on the step that reaches
// it, once, and it hands the whole step on.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    float advance(float dtSec) override;

private:
    bool done_ = false;
};

}  // namespace engine
