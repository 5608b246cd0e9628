// Runs its inner action a number of times; one long step may finish several
// rounds. An instant inner action is called exactly that many times.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    float getSecondsUntilChange() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 0;
    unsigned int finished_ = 0;
};

}  // namespace engine
