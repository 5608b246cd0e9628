// Calls a function once, on the step that reaches it. The function may
// remove the target from the tree or stop the target's actions: the action
// manager keeps both alive until the step ends.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

    void update(float t) override;

private:
    std::function<void()> function_;
};

}  // namespace engine
