// Runs its parts one after another. A step that ends a part hands the rest
// of its time to the next, so one long frame can cross several parts,
// calling every instant part in between exactly once.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) or Sequence::create({a, b, c}), with no
    // trailing nullptr. A null part (a failed create) makes the sequence null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    template <ActionPart... Parts>
    static Sequence* create(Parts... parts) {
        return create({static_cast<FiniteTimeAction*>(parts)...});
    }
    bool init(std::initializer_list<FiniteTimeAction*> parts);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    float getSecondsUntilChange() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;  // parts start only when their turn comes
};

}  // namespace engine
