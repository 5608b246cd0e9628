// Runs an inner action on eased time: same duration, the inner action sees
// curve(t) instead of t.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    using Curve = float (*)(float);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithAction(ActionInterval* action, Curve curve);

private:
    RefPtr<ActionInterval> inner_;
    Curve curve_ = nullptr;
};

}  // namespace engine
