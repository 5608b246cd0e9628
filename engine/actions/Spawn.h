// Runs its parts side by side; it lasts as long as its longest part, and
// each shorter part simply ends early.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b) or Spawn::create({a, b}); no trailing nullptr. A
    // null part (a failed create) makes the spawn null too.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    template <ActionPart... Parts>
    static Spawn* create(Parts... parts) {
        return create({static_cast<FiniteTimeAction*>(parts)...});
    }
    bool init(std::initializer_list<FiniteTimeAction*> parts);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    float getSecondsUntilChange() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
};

}  // namespace engine
